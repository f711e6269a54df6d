#include "rules/accepted_values.h"

#include <algorithm>

#include "records/code_range_class.h"
#include "records/record_limits.h"
#include "rules/field_value.h"
#include "rules/range_classes.h"

namespace tarnwick {

namespace {

std::int32_t AllNines(std::int16_t keys) {
  std::int32_t nines = 0;
  for (int key = 0; key < keys; ++key) nines = nines * 10 + 9;
  return nines;
}

}  // namespace

NumberRange AcceptedNumbers(const FieldSpec& field) {
  if (field.kind == EntryKind::kInRange) return {field.lowest, field.highest};
  if (field.kind == EntryKind::kUntouched) return {1, 0};
  // The class's rule and the kind's accept alike; both begin at 0 or 1, so together they
  // make one range.
  NumberRange range{1, 0};
  const auto take = [&range](std::int32_t lowest, std::int32_t highest) {
    range = range.lowest > range.highest
                ? NumberRange{lowest, highest}
                : NumberRange{std::min(range.lowest, lowest), std::max(range.highest, highest)};
  };
  if (const RangeClassRule* rule = FindRangeClassRule(CodeRangeClass(field.code))) {
    take(rule->lowest, rule->highest);
  }
  if (field.kind == EntryKind::kDigits) take(0, AllNines(field.digits));
  if (field.kind == EntryKind::kRace) take(1, kRaceCount);
  // No more keys than the prompt reads (a race's 10 and 11 are its letters A and B).
  const std::int16_t keys = field.kind == EntryKind::kRace ? 2 : field.digits;
  range.highest = std::min({range.highest, AllNines(keys), LargestFieldValue(field.width)});
  return range;
}

std::string AcceptedValuesText(const FieldSpec& field) {
  const std::string up_to = "up to " + std::to_string(field.digits);
  if (field.kind == EntryKind::kGlyphs) return up_to + " characters, none a control code";
  if (IsTextKind(field.kind)) return up_to + " printable ASCII characters";
  if (field.kind == EntryKind::kUntouched) return "nothing: it is never written";
  const NumberRange range = AcceptedNumbers(field);
  const bool two = range.highest == range.lowest + 1;
  std::string text =
      std::to_string(range.lowest) + (two ? " or " : " to ") + std::to_string(range.highest);
  if (field.kind == EntryKind::kRace) text += ", A or B";
  return text;
}

}  // namespace tarnwick
