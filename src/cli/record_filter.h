// The conditions of --where: which records a mode looks at.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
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
  std::int64_t number = 0;  // for a number as the row shows it (a named value by its number)
  std::string text;         // for a text, as glyphs, less trailing blanks
};

// A condition whose key the kind has not, which a mode that looks at every kind passes by.
class KeyNotOfTheKind : public UsageError {
 public:
  using UsageError::UsageError;
};

// The condition a --where text states, its key a code or a field's key as show prints it
// (letters of a code in either case), a field of the names files too. Throws KeyNotOfTheKind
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
              std::int16_t number, std::span<const std::uint8_t> record, GameNames& names);

}  // namespace tarnwick
