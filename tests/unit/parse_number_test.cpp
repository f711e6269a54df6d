#include "rules/parse_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace tarnwick {
namespace {

struct NumberCase {
  std::string text;
  std::int32_t expected;
};

class ParseNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ParseNumberTest, GivesTheNumberTheTextSpells) {
  EXPECT_EQ(ParseNumber(GetParam().text), GetParam().expected)
      << "text \"" << GetParam().text << "\"";
}

// A refused text gives -1, which is also what "-1" and "$FFFFFFFF" spell, so the result alone does
// not tell a refusal from that number.
constexpr std::int32_t kNot = -1;
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Hexadecimal fills all 32 bits, so $FFFFFFFF is -1, while decimal keeps to the signed range:
// 2147483648 is refused though -2147483648 is taken.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseNumberTest,
    ::testing::Values(NumberCase{"7", 7}, NumberCase{" 7", 7}, NumberCase{"   42", 42},
                      NumberCase{"7 ", kNot}, NumberCase{"+5", 5}, NumberCase{"-5", -5},
                      NumberCase{"-0", 0}, NumberCase{"007", 7}, NumberCase{"$1F", 31},
                      NumberCase{"$1f", 31}, NumberCase{"-$10", -16}, NumberCase{"$FFFFFFFF", -1},
                      NumberCase{"$7FFFFFFF", kMax}, NumberCase{"$000000001", 1},
                      NumberCase{"$100000000", kNot}, NumberCase{"-$80000000", kMin},
                      NumberCase{"$G", kNot}, NumberCase{"2147483647", kMax},
                      NumberCase{"2147483648", kNot}, NumberCase{"-2147483648", kMin},
                      NumberCase{"-2147483649", kNot}, NumberCase{"99999999999", kNot},
                      NumberCase{"", kNot}, NumberCase{"   ", kNot}, NumberCase{"+", kNot},
                      NumberCase{"-", kNot}, NumberCase{"$", kNot}, NumberCase{"-$", kNot},
                      NumberCase{"A", kNot}, NumberCase{"RA", kNot}, NumberCase{"1A", kNot},
                      NumberCase{"+-1", kNot}, NumberCase{"- 1", kNot}, NumberCase{"1 2", kNot},
                      NumberCase{"-1", -1}));

}  // namespace
}  // namespace tarnwick
