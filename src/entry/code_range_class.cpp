/*
 * Finds a field code's range class by an exact, case-sensitive match in a fixed table. A code left
 * out, such as RA, falls to class 4, so a new code with limits of its own needs a row here.
 */
#include "entry/code_range_class.h"

#include <array>

namespace tarnwick {

namespace {

struct CodeClass {
  std::string_view code;
  RangeClass range_class;
};

constexpr std::array<CodeClass, 19> kCodeClasses = {{
    {"CC", 11}, {"NC", 12}, {"PT", 13}, {"CT", 13}, {"CH", 13}, {"NT", 13}, {"NH", 13},
    {"ND", 13}, {"TD", 13}, {"DD", 13}, {"MD", 13}, {"BE", 14}, {"BT", 14}, {"FB", 14},
    {"TT", 14}, {"TY", 14}, {"HT", 14}, {"ET", 14}, {"ST", 15},
}};

}  // namespace

RangeClass CodeRangeClass(std::string_view code) {
  for (const CodeClass& entry : kCodeClasses) {
    if (entry.code == code) return entry.range_class;
  }
  return 4;
}

}  // namespace tarnwick
