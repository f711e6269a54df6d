// The conditions of show's --where: which records are printed.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/record_layout.h"

namespace tarnwick {

enum class Comparison { kEqual, kNotEqual, kLess, kLessOrEqual, kGreater, kGreaterOrEqual };

// One KEY=VALUE (or !=, <, <=, >, >=) on a field of the kind.
struct FieldCondition {
  const RecordField* row;
  Comparison comparison;
  std::int64_t number = 0;  // for a number as the row shows it (a named value by its number)
  std::string text;         // for a text, as glyphs, less trailing blanks
};

// The condition a --where text states, its key a code or a field's key as show prints it
// (letters of a code in either case). Throws UsageError for a key not in the kind's
// description, a value that is no number for a number, and an order on a text.
FieldCondition ParseCondition(const RecordLayout& layout, std::string_view condition);

// Whether the record's bytes meet every condition.
bool MeetsAll(const std::vector<FieldCondition>& conditions, std::span<const std::uint8_t> record);

}  // namespace tarnwick
