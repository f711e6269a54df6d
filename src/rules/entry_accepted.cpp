#include "rules/entry_accepted.h"

#include "records/record_limits.h"
#include "rules/parse_number.h"
#include "rules/range_classes.h"

namespace tarnwick {

namespace {

bool ClassRuleHolds(RangeClass range_class, std::int32_t n) {
  const RangeClassRule* rule = FindRangeClassRule(range_class);
  return rule != nullptr && n >= rule->lowest && n <= rule->highest;
}

bool KindRuleHolds(EntryKind kind, std::int16_t digits, std::int32_t n) {
  if (kind == EntryKind::kRace) return n >= 1 && n <= kRaceCount;
  if (kind != EntryKind::kDigits || digits < 1 || digits > 5) return false;
  std::int32_t bound = 1;
  for (int i = 0; i < digits; ++i) bound *= 10;
  return n < bound;
}

bool NumberAccepted(std::int32_t n, RangeClass range_class, EntryKind kind, std::int16_t digits) {
  return kind == EntryKind::kAnyText || ClassRuleHolds(range_class, n) ||
         KindRuleHolds(kind, digits, n);
}

}  // namespace

bool EntryAccepted(std::string_view text, RangeClass range_class, EntryKind kind,
                   std::int16_t digits) {
  if (kind == EntryKind::kAnyKey) return true;
  const std::int32_t n = ParseNumber(text);
  if (n >= 0) return NumberAccepted(n, range_class, kind, digits);
  return IsTextKind(kind);
}

}  // namespace tarnwick
