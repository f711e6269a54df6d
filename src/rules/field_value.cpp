#include "rules/field_value.h"

#include <limits>

#include "records/code_range_class.h"
#include "rules/entry_accepted.h"
#include "rules/parse_number.h"

namespace tarnwick {

std::int32_t LargestFieldValue(std::int16_t width) {
  if (width == 1) return 255;
  if (width == 2) return 32'767;
  return std::numeric_limits<std::int32_t>::max();
}

FieldValue TextValue(const RecordField& row, std::string_view text) {
  return {TextBytes(row, text)};
}

std::optional<FieldValue> PromptValue(const RecordField& row, std::string_view entry) {
  const FieldSpec& field = row.spec;
  if (field.kind == EntryKind::kAnyKey || field.kind == EntryKind::kUntouched) return std::nullopt;
  // The prompt's own rule, then what the field's width holds.
  if (!EntryAccepted(entry, CodeRangeClass(field.code), field.kind, field.digits)) {
    return std::nullopt;
  }
  if (IsTextKind(field.kind)) return TextValue(row, entry);
  const std::int32_t n = ParseNumber(entry);
  if (n > LargestFieldValue(field.width)) return std::nullopt;
  return FieldValue{NumberBytes(row, n, row.spec.width)};
}

}  // namespace tarnwick
