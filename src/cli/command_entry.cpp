#include "cli/command_entry.h"

#include "entry/entry_accepted.h"
#include "entry/entry_keys.h"
#include "entry/field_edits.h"
#include "records/code_range_class.h"
#include "text/cp437.h"
#include "text/decimal.h"
#include "text/glyph_text.h"

namespace tarnwick {

namespace {

// More digits than any field's range needs, short of what the sum can hold.
constexpr std::uint64_t kLargestMagnitude = 2'147'483'648;

std::optional<std::string> TextEntry(const FieldSpec& field, std::string_view value) {
  if (value.empty() || value.size() > static_cast<std::size_t>(field.digits) || value == "-1" ||
      !IsPrintableAscii(value)) {
    return std::nullopt;
  }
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
  const std::optional<std::string> codes = Utf8ToCp437(value);
  if (!codes || codes->empty() || codes->size() > static_cast<std::size_t>(field.digits) ||
      HoldsControlCode(*codes)) {
    return std::nullopt;
  }
  return codes;
}

}  // namespace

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
