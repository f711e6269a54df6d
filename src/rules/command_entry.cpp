#include "rules/command_entry.h"

#include <variant>

#include "records/password.h"
#include "rules/accepted_values.h"
#include "rules/entry_keys.h"
#include "text/cp437.h"
#include "text/decimal.h"
#include "text/glyph_text.h"
#include "text/quoted.h"
#include "text/utf8.h"

namespace tarnwick {

namespace {

// More digits than any field's range needs, short of what the sum can hold.
constexpr std::uint64_t kLargestMagnitude = 2'147'483'648;

// An entry as the command line reads it: a number, or a text of CP437 bytes.
using Entry = std::variant<std::int32_t, std::string>;

// A character as typed: its bytes, and its code point where they are UTF-8.
struct TypedCharacter {
  std::string_view bytes;
  std::optional<char32_t> code_point;
};

TypedCharacter CharacterAt(std::string_view value, std::size_t at) {
  const std::optional<Utf8Character> decoded = DecodeUtf8(value, at);
  if (!decoded) return {value.substr(at, 1), std::nullopt};
  return {value.substr(at, decoded->length), decoded->code_point};
}

std::string LengthReason(std::size_t characters, const FieldSpec& field) {
  if (characters == 0) return "it is empty";
  if (characters > static_cast<std::size_t>(field.digits)) {
    return "it is " + std::to_string(characters) + " characters long";
  }
  return "";
}

// A text takes what the prompt's keys type: printable ASCII, and not the -1 that goes back.
std::string TextRefusal(const FieldSpec& field, std::string_view value) {
  std::size_t characters = 0;
  for (std::size_t at = 0; at < value.size(); ++characters) {
    const TypedCharacter character = CharacterAt(value, at);
    if (!IsPrintableAscii(character.bytes)) {
      return Quoted(character.bytes) + " is not printable ASCII";
    }
    at += character.bytes.size();
  }
  if (value == "-1") return "-1 means going back at the screen's prompt";
  return LengthReason(characters, field);
}

// A name takes glyphs of code page 437 in UTF-8, each one byte of the record.
std::string GlyphRefusal(const FieldSpec& field, std::string_view value) {
  std::size_t characters = 0;
  for (std::size_t at = 0; at < value.size(); ++characters) {
    const TypedCharacter character = CharacterAt(value, at);
    const std::string quoted = Quoted(character.bytes);
    if (!character.code_point) return quoted + " is not UTF-8";
    if (IsControlCharacter(*character.code_point)) return quoted + " is a control code";
    const std::optional<std::string> code = Utf8ToCp437(character.bytes);
    if (!code) return quoted + " has no glyph in the game's character set";
    if (HoldsControlCode(*code)) {
      return quoted + " stands for a control code in the game's character set";
    }
    at += character.bytes.size();
  }
  return LengthReason(characters, field);
}

std::optional<Entry> TextEntry(const FieldSpec& field, std::string_view value) {
  if (!TextRefusal(field, value).empty()) return std::nullopt;
  return std::string(value);
}

// A number: decimal digits, leading zeros allowed, after a minus sign where the field's range
// goes below 0; a race also by the race prompt's one key A or B.
std::optional<Entry> NumberEntry(const NumberRange& range, bool race_letters,
                                 std::string_view value) {
  const std::string letter =
      race_letters && value.size() == 1 ? NormalisedEntry(value, EntryKind::kRace) : "";
  if (letter.size() == 2) value = letter;
  const bool negative = value.starts_with('-');
  if (negative && range.lowest >= 0) return std::nullopt;
  if (negative) value.remove_prefix(1);
  const std::optional<std::uint64_t> magnitude = ParseDecimal(value, kLargestMagnitude);
  if (!magnitude) return std::nullopt;
  const std::int64_t number =
      negative ? -static_cast<std::int64_t>(*magnitude) : static_cast<std::int64_t>(*magnitude);
  if (number < range.lowest || number > range.highest) return std::nullopt;
  return static_cast<std::int32_t>(number);
}

// A name: glyphs as show prints them, each the CP437 byte it stands for, case kept.
std::optional<Entry> GlyphEntry(const FieldSpec& field, std::string_view value) {
  if (!GlyphRefusal(field, value).empty()) return std::nullopt;
  return *Utf8ToCp437(value);
}

// A password is written by its text; its bytes are none of the record's text kinds'.
std::optional<FieldValue> PasswordValue(std::string_view value) {
  std::optional<std::vector<std::uint8_t>> bytes = EncodedPassword(value);
  if (!bytes) return std::nullopt;
  return FieldValue{std::move(*bytes)};
}

std::optional<Entry> ReadEntry(const RecordLayout& layout, const RecordField& row,
                               std::string_view value, SpecTables* specs) {
  const FieldSpec& field = row.spec;
  if (field.kind == EntryKind::kGlyphs) return GlyphEntry(field, value);
  if (field.kind == EntryKind::kUntouched) return std::nullopt;
  if (IsTextKind(field.kind)) return TextEntry(field, value);
  return NumberEntry(AcceptedNumbers(layout, row, specs), TakesRaceLetters(row), value);
}

}  // namespace

std::string RefusalReason(const FieldSpec& field, std::string_view value) {
  if (field.kind == EntryKind::kPassword) return PasswordRefusal(value);
  if (field.kind == EntryKind::kGlyphs) return GlyphRefusal(field, value);
  if (IsTextKind(field.kind)) return TextRefusal(field, value);
  return "";
}

std::optional<FieldValue> CommandValue(const RecordLayout& layout, const RecordField& row,
                                       std::string_view value, SpecTables* specs) {
  if (row.spec.kind == EntryKind::kPassword) return PasswordValue(value);
  const std::optional<Entry> entry = ReadEntry(layout, row, value, specs);
  if (!entry) return std::nullopt;
  if (const std::int32_t* number = std::get_if<std::int32_t>(&*entry)) {
    return FieldValue{NumberBytes(row, *number, WholeWidth(row))};
  }
  return TextValue(row, std::get<std::string>(*entry));
}

}  // namespace tarnwick
