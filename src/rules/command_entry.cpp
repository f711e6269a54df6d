#include "rules/command_entry.h"

#include <variant>

#include "records/code_range_class.h"
#include "rules/entry_accepted.h"
#include "rules/entry_keys.h"
#include "text/cp437.h"
#include "text/decimal.h"
#include "text/glyph_text.h"

namespace tarnwick {

namespace {

// More digits than any field's range needs, short of what the sum can hold.
constexpr std::uint64_t kLargestMagnitude = 2'147'483'648;

// An entry as the command line reads it: a number, or a text of CP437 bytes.
using Entry = std::variant<std::int32_t, std::string>;

std::optional<Entry> TextEntry(const FieldSpec& field, std::string_view value) {
  if (value.empty() || value.size() > static_cast<std::size_t>(field.digits) || value == "-1" ||
      !IsPrintableAscii(value)) {
    return std::nullopt;
  }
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
  std::optional<std::string> codes = Utf8ToCp437(value);
  if (!codes || codes->empty() || codes->size() > static_cast<std::size_t>(field.digits) ||
      HoldsControlCode(*codes)) {
    return std::nullopt;
  }
  return std::move(*codes);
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

std::optional<std::string> CommandEntry(const FieldSpec& field, std::string_view value) {
  const std::optional<Entry> entry = ReadEntry(field, value);
  if (!entry) return std::nullopt;
  if (const std::int32_t* number = std::get_if<std::int32_t>(&*entry)) {
    return std::to_string(*number);
  }
  return std::get<std::string>(*entry);
}

std::optional<FieldValue> CommandValue(const RecordField& row, std::string_view value) {
  const std::optional<Entry> entry = ReadEntry(row.field, value);
  if (!entry) return std::nullopt;
  if (const std::int32_t* number = std::get_if<std::int32_t>(&*entry)) {
    return NumberValue(row, *number);
  }
  return TextValue(row, std::get<std::string>(*entry));
}

}  // namespace tarnwick
