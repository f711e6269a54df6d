#include "cli/command_entry.h"

#include "cli/quoted.h"
#include "entry/entry_accepted.h"
#include "entry/entry_keys.h"
#include "entry/field_edits.h"
#include "records/code_range_class.h"
#include "text/cp437.h"
#include "text/decimal.h"
#include "text/glyph_text.h"
#include "text/utf8.h"

namespace tarnwick {

namespace {

// More digits than any field's range needs, short of what the sum can hold.
constexpr std::uint64_t kLargestMagnitude = 2'147'483'648;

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

std::optional<std::string> TextEntry(const FieldSpec& field, std::string_view value) {
  if (!TextRefusal(field, value).empty()) return std::nullopt;
  return NormalisedEntry(value, field.kind);
}

std::optional<std::string> NumberEntry(const FieldSpec& field, std::string_view value) {
  // The race prompt's one key A or B stands for 10 or 11.
  const std::string typed =
      value.size() == 1 ? NormalisedEntry(value, field.kind) : std::string(value);
  if (typed.empty() || typed.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  const std::size_t first = typed.find_first_not_of('0');
  const std::string entry = first == std::string::npos ? "0" : typed.substr(first);
  // The prompt reads no more keys than the field's digits; the race's 10 and 11 aside.
  const std::size_t keys =
      field.kind == EntryKind::kRace ? 2 : static_cast<std::size_t>(field.digits);
  if (entry.size() > keys) return std::nullopt;
  if (!EntryAccepted(entry, CodeRangeClass(field.code), field.kind, field.digits) ||
      !EntryFitsField(field, entry)) {
    return std::nullopt;
  }
  return entry;
}

// A number of a field changed by key: decimal digits after an optional minus sign.
std::optional<std::string> RangeEntry(const FieldSpec& field, std::string_view value) {
  const bool negative = value.starts_with('-');
  if (negative && field.lowest >= 0) return std::nullopt;
  if (negative) value.remove_prefix(1);
  const std::optional<std::uint64_t> magnitude = ParseDecimal(value, kLargestMagnitude);
  if (!magnitude) return std::nullopt;
  const std::int64_t number =
      negative ? -static_cast<std::int64_t>(*magnitude) : static_cast<std::int64_t>(*magnitude);
  if (number < field.lowest || number > field.highest) return std::nullopt;
  return std::to_string(number);
}

// A name: glyphs as show prints them, each the CP437 byte it stands for, case kept.
std::optional<std::string> GlyphEntry(const FieldSpec& field, std::string_view value) {
  if (!GlyphRefusal(field, value).empty()) return std::nullopt;
  return Utf8ToCp437(value);
}

}  // namespace

std::string RefusalReason(const FieldSpec& field, std::string_view value) {
  if (field.kind == EntryKind::kGlyphs) return GlyphRefusal(field, value);
  if (IsTextKind(field.kind)) return TextRefusal(field, value);
  return "";
}

std::optional<std::string> CommandEntry(const FieldSpec& field, std::string_view value) {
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

}  // namespace tarnwick
