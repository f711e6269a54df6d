#include "rules/command_entry.h"

#include <variant>

#include "records/code_range_class.h"
#include "rules/entry_accepted.h"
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
  return NormalisedEntry(value, field.kind);
}

std::optional<Entry> NumberEntry(const FieldSpec& field, std::string_view value) {
  // The race prompt's one key A or B stands for 10 or 11.
  const std::string typed =
      value.size() == 1 ? NormalisedEntry(value, field.kind) : std::string(value);
  const std::size_t first = typed.find_first_not_of('0');
  const std::string_view digits =
      first == std::string::npos
          ? std::string_view(typed).substr(typed.empty() ? 0 : typed.size() - 1)
          : std::string_view(typed).substr(first);
  // The prompt reads no more keys than the field's digits; the race's 10 and 11 aside.
  const std::size_t keys =
      field.kind == EntryKind::kRace ? 2 : static_cast<std::size_t>(field.digits);
  if (digits.size() > keys) return std::nullopt;
  const std::optional<std::uint64_t> n = ParseDecimal(digits, kLargestMagnitude);
  if (!n) return std::nullopt;
  const auto number = static_cast<std::int32_t>(*n);
  if (!NumberAccepted(number, CodeRangeClass(field.code), field.kind, field.digits) ||
      number > LargestFieldValue(field.width)) {
    return std::nullopt;
  }
  return number;
}

// A number of a field changed by key: decimal digits after an optional minus sign.
std::optional<Entry> RangeEntry(const FieldSpec& field, std::string_view value) {
  const bool negative = value.starts_with('-');
  if (negative && field.lowest >= 0) return std::nullopt;
  if (negative) value.remove_prefix(1);
  const std::optional<std::uint64_t> magnitude = ParseDecimal(value, kLargestMagnitude);
  if (!magnitude) return std::nullopt;
  const std::int64_t number =
      negative ? -static_cast<std::int64_t>(*magnitude) : static_cast<std::int64_t>(*magnitude);
  if (number < field.lowest || number > field.highest) return std::nullopt;
  return static_cast<std::int32_t>(number);
}

// A name: glyphs as show prints them, each the CP437 byte it stands for, case kept.
std::optional<Entry> GlyphEntry(const FieldSpec& field, std::string_view value) {
  if (!GlyphRefusal(field, value).empty()) return std::nullopt;
  return *Utf8ToCp437(value);
}

std::optional<Entry> ReadEntry(const FieldSpec& field, std::string_view value) {
  switch (field.kind) {
    case EntryKind::kInRange:
      return RangeEntry(field, value);
    case EntryKind::kGlyphs:
      return GlyphEntry(field, value);
    case EntryKind::kUntouched:
      return std::nullopt;
    default:
      return IsTextKind(field.kind) ? TextEntry(field, value) : NumberEntry(field, value);
  }
}

}  // namespace

std::string RefusalReason(const FieldSpec& field, std::string_view value) {
  if (field.kind == EntryKind::kGlyphs) return GlyphRefusal(field, value);
  if (IsTextKind(field.kind)) return TextRefusal(field, value);
  return "";
}

std::optional<std::string> CommandEntry(const FieldSpec& field, std::string_view value) {
  const std::optional<Entry> entry = ReadEntry(field, value);
  if (!entry) return std::nullopt;
  if (const std::int32_t* number = std::get_if<std::int32_t>(&*entry)) {
    return std::to_string(*number);
  }
  return std::get<std::string>(*entry);
}

std::optional<FieldValue> CommandValue(const RecordField& row, std::string_view value) {
  const std::optional<Entry> entry = ReadEntry(row.spec, value);
  if (!entry) return std::nullopt;
  if (const std::int32_t* number = std::get_if<std::int32_t>(&*entry)) {
    return NumberValue(row, *number);
  }
  return TextValue(row, std::get<std::string>(*entry));
}

}  // namespace tarnwick
