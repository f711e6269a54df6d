/*
 * Checks the class that each field code maps to, comparing with the numbered classes of the test
 * helper.
 */
#include "records/code_range_class.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "prompt_numbers.h"

namespace tarnwick {
namespace {

using testing::Class;

TEST(CodeRangeClass, GivesEveryCodeItsClass) {
  // Codes match whole and in their own case: PT has class 13, but P, PTX, pt and the empty code
  // all fall to class 4.
  const std::vector<std::pair<std::string, int>> cases = {
      {"CC", 11}, {"NC", 12}, {"PT", 13}, {"CT", 13}, {"CH", 13}, {"NT", 13}, {"NH", 13},
      {"ND", 13}, {"TD", 13}, {"DD", 13}, {"MD", 13}, {"BE", 14}, {"BT", 14}, {"FB", 14},
      {"TT", 14}, {"TY", 14}, {"HT", 14}, {"ET", 14}, {"ST", 15}, {"RA", 4},  {"FL", 4},
      {"MI", 4},  {"NS", 4},  {"H10", 4}, {"", 4},    {"P", 4},   {"PTX", 4}, {"pt", 4},
  };
  for (const auto& [code, range_class] : cases) {
    EXPECT_EQ(CodeRangeClass(code), Class(range_class)) << "code \"" << code << "\"";
  }
}

}  // namespace
}  // namespace tarnwick
