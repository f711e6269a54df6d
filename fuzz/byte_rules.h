// Which bytes of a game file some field code or key can write, and which values each field may be
// given: the record layouts, written down apart from the editors' tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "game_layout.h"

namespace tarnwick::fuzz {

// What a text field may hold.
enum class TextRule {
  kNone,          // a number
  kFriendlyCode,  // printable, no lower-case letter
  kName,          // a ship's, planet's or race's name: any byte but a control code, case kept
  kAnyBytes,      // a half of a player's password, which the other half's bytes encode
};

struct FieldRule {
  std::size_t offset;  // in the record
  std::size_t width;
  std::int32_t lowest;  // for a number, read signed where lowest is below 0
  std::int32_t highest;
  TextRule text = TextRule::kNone;
  // Where the screens write less of the field than the command line: their low byte.
  std::size_t screen_width = 0;
  // In a file in blocks: how long the file must be to hold the field's whole record.
  std::size_t reach = 0;
};

// The fields that codes write in one record of the file: none for a specification file.
std::span<const FieldRule> FieldRules(GameFile file);

// The field that holds a byte of the file, or null when no code may change that byte there.
const FieldRule* FieldAt(const FileLayout& layout, std::size_t file_size, std::size_t position);

// The first byte of the record that holds position.
std::size_t RecordStartOf(const FileLayout& layout, std::size_t position);

// Whether the field's bytes are a value its code accepts. Friendly codes are upper-cased by
// the screens' prompt; the command line keeps a code's case, as the game holds lower-case ones.
enum class CodeCase { kUpper, kKept };
bool Accepted(const FieldRule& rule, std::span<const std::uint8_t> bytes,
              CodeCase code_case = CodeCase::kUpper);

}  // namespace tarnwick::fuzz
