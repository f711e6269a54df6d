// The edits of values typed on the command line, each checked by its field's rule before any
// edit is planned: a value refused in any record stops the whole change.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "change/change_plan.h"
#include "records/spec_tables.h"
#include "rules/command_entry.h"

namespace tarnwick {

// A value typed for one field of one record.
struct TypedValue {
  std::int32_t record;
  const RecordField* row;
  std::string code;   // as the command named the field: the journal's code
  std::string label;  // the journal's label
  std::string value;  // as typed
  OnlyWhere only_where = {};
};

// A value its field's rule refuses, in the record named.
class ValueRefused : public std::runtime_error {
 public:
  ValueRefused(const TypedValue& typed, const std::string& reason, const std::string& accepted)
      : std::runtime_error(typed.code + " " + typed.value),
        record(typed.record),
        code(typed.code),
        value(typed.value),
        reason(reason),
        accepted(accepted) {}
  std::int32_t record;
  std::string code;
  std::string value;
  std::string reason;    // why, where what the field takes does not say it alone; or empty
  std::string accepted;  // what the field takes, in the command line's words
};

// The edits of the values into the records of the file, each value read once however many
// records it goes into, by the command line's rules (a component's number within its file's
// count, which specs gives); throws ValueRefused for the first value refused, before any is
// made.
std::vector<Edit> TypedEdits(ByteFile& file, const RecordLayout& layout,
                             std::span<const TypedValue> values, SpecTables& specs);

}  // namespace tarnwick
