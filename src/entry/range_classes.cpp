#include "entry/range_classes.h"

#include <array>

namespace tarnwick {

namespace {

constexpr std::array<RangeClassRule, 9> kRules = {{
    {1, 1, 6, "6"},
    {2, 1, 500, "500"},
    {5, 1, 4, "4"},
    {6, 1, 20, "20"},
    {11, 0, 100'000, "100,000"},
    {12, 0, 250'000, "250,000"},
    {13, 0, 100, "100"},
    {14, 0, 10, "10"},
    {15, 0, 106, "106"},
}};

}  // namespace

const RangeClassRule* FindRangeClassRule(RangeClass range_class) {
  for (const RangeClassRule& rule : kRules) {
    if (rule.range_class == range_class) return &rule;
  }
  return nullptr;
}

}  // namespace tarnwick
