/*
 * Looks a field code up in a fixed table, row by row, and gives the range class beside it, or
 * kNoRange when the rows run out.
 */
#include "records/code_range_class.h"

#include <array>

namespace tarnwick {

namespace {

struct CodeClass {
  std::string_view code;
  RangeClass range_class;
};

constexpr RangeClass kClans = RangeClass::kUpTo100000;
constexpr RangeClass kNatives = RangeClass::kUpTo250000;
constexpr RangeClass kPercent = RangeClass::kUpTo100;
constexpr RangeClass kTen = RangeClass::kUpTo10;
constexpr RangeClass kHull = RangeClass::kUpTo106;

constexpr std::array<CodeClass, 19> kCodeClasses = {{
    {"CC", kClans},   {"NC", kNatives}, {"PT", kPercent}, {"CT", kPercent}, {"CH", kPercent},
    {"NT", kPercent}, {"NH", kPercent}, {"ND", kPercent}, {"TD", kPercent}, {"DD", kPercent},
    {"MD", kPercent}, {"BE", kTen},     {"BT", kTen},     {"FB", kTen},     {"TT", kTen},
    {"TY", kTen},     {"HT", kTen},     {"ET", kTen},     {"ST", kHull},
}};

}  // namespace

RangeClass CodeRangeClass(std::string_view code) {
  for (const CodeClass& entry : kCodeClasses) {
    // The whole code must match, case included: "ST" gives kUpTo106, while "st" or "S" gives
    // kNoRange.
    if (entry.code == code) return entry.range_class;
  }
  return RangeClass::kNoRange;
}

}  // namespace tarnwick
