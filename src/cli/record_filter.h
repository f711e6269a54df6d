// The conditions of --where: which records a mode looks at.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "cli/shown_record.h"
#include "gamedata/game_names.h"
#include "records/record_layout.h"

namespace tarnwick {

enum class Comparison {
  kEqual,
  kNotEqual,
  kLess,
  kLessOrEqual,
  kGreater,
  kGreaterOrEqual,
  kContains,  // a text holds the value, letters in either case
};

// One KEY=VALUE (or !=, <, <=, >, >=, and ~ for a text) on a field of the kind.
struct FieldCondition {
  const RecordField* row;  // null for a field of the names files, named by place_key
  std::string place_key;
  Comparison comparison;
  // For a number as the row shows it: one, or for = and != a list (RA=1,2), any of which is
  // the value.
  std::vector<std::int64_t> numbers;
  std::string text;  // for a text, as glyphs, less trailing blanks
  // Names the value may go by (RA=Federation, ST_name~CRUISER): for = and != any of them, for
  // ~ one that a name holds; letters in either case.
  std::vector<std::string> names;
  bool by_name = false;  // KEY_name: the value's name alone
};

// A condition whose key the kind has not, which a mode that looks at every kind passes by.
class KeyNotOfTheKind : public UsageError {
 public:
  using UsageError::UsageError;
};

// The condition a --where text states, its key a code or a field's key as show prints it
// (letters of a code in either case), a field of the names files too, or KEY_name for the name
// of a field that names its value. A number that has a name may be given by it, and = and !=
// take a list of values split at commas (a text is taken whole, as a name may hold a comma).
// Throws KeyNotOfTheKind
// for a key not in the kind's description, and UsageError for a value that is no number for a
// number or one the field cannot hold, an order on a text, and ~ on a number.
FieldCondition ParseCondition(const RecordLayout& layout, std::string_view condition);

// The key show prints a field under, for a code (letters in either case) or a key as --where
// takes it, a field of the names files too; empty for none.
std::string ShownKey(const RecordLayout& layout, std::string_view name);

// Whether record number (from 1) meets every condition, from its bytes (at least what its
// screen reads) and the names files. A field the record is too short for, or that the names
// files lack, meets none.
bool MeetsAll(const std::vector<FieldCondition>& conditions, const RecordLayout& layout,
              std::int16_t number, std::span<const std::uint8_t> record, RunNames& names);

// Says on standard error, once a run, for each condition on what a missing names file gives,
// that no record meets it, as MeetsAll says it at the first record it looks at so: for a mode
// that looks at few records, and would tell it after some, or never.
void TellMissingPlaces(const std::vector<FieldCondition>& conditions, const RecordLayout& layout,
                       GameNames& names);

}  // namespace tarnwick
