#include "rules/range_classes.h"

#include <array>

#include "records/record_limits.h"

namespace tarnwick {

namespace {

constexpr std::array<RangeClassRule, 9> kRules = {{
    {RangeClass::kMenuOption, 1, 6, "6"},
    {RangeClass::kRecordNumber, 1, kRecordCount, "500"},
    {RangeClass::kSpecialOption, 1, 4, "4"},
    {RangeClass::kListSlot, 1, kSlotCount, "20"},
    {RangeClass::kUpTo100000, 0, 100'000, "100,000"},
    {RangeClass::kUpTo250000, 0, 250'000, "250,000"},
    {RangeClass::kUpTo100, 0, 100, "100"},
    {RangeClass::kUpTo10, 0, 10, "10"},
    {RangeClass::kUpTo106, 0, 106, "106"},
}};

}  // namespace

const RangeClassRule* FindRangeClassRule(RangeClass range_class) {
  for (const RangeClassRule& rule : kRules) {
    if (rule.range_class == range_class) return &rule;
  }
  return nullptr;
}

}  // namespace tarnwick
