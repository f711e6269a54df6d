// The legends and acceptance rules of every prompt the program shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "rules/entry_accepted.h"
#include "entry/legend.h"
#include "prompt_numbers.h"

namespace tarnwick {
namespace {

using testing::Class;
using testing::Kind;

// The class, digits and kind together select the prompt. Both the legend and the two lists of
// sample entries are checked against that same triple.
struct PromptCase {
  int range_class;
  std::int16_t digits;
  int kind;
  std::string legend;
  std::vector<std::string> accepted;
  std::vector<std::string> refused;
};

// The legend is what is shown, not the rule for what is accepted. Class 14 with one digit shows
// [0-9] yet takes 10 and refuses 11, and class 6 shows [0-20] but refuses 0. Blanks matter by
// position: class 2 takes " 7" and refuses "7 ". The table is built on the first call and shared
// by the tests through the reference.
const std::vector<PromptCase>& Prompts() {
  static const std::vector<PromptCase> prompts = {
      {0, 1, 0, "[Hit Any Key]", {"", "X", "7", "-"}, {}},
      {1, 1, 4, "[1-6]", {"1", "6"}, {"0", "7", "", "A"}},
      {2, 3, 4, "[1-500]", {"1", "5", "500", " 7", "+5"}, {"0", "501", "", "7 ", "ABC"}},
      {4, 1, 5, "[1-b]", {"1", "9", "10", "11"}, {"0", "12", "C", ""}},
      {5, 1, 4, "[1-4]", {"1", "4"}, {"0", "5", "6", ""}},
      {3, 2, 7, "[Any 2 Keys]", {"RA", "R", "", "-5", "-1", "A1"}, {"12", "0", "05"}},
      {3, 3, 8, "[Any 3 Keys]", {"H10", "RA", "", "123", "-1"}, {}},
      {6, 2, 2, "[0-20]", {"1", "20", "05"}, {"0", "21", "", "-1"}},
      {4, 3, 8, "[Any 3 Keys]", {"ABC", "12", "", "-1"}, {}},
      {4, 1, 1, "[0-9]", {"0", "9"}, {"", "A", "-"}},
      {4, 2, 1, "[0-99]", {"0", "99"}, {"100", ""}},
      {4, 3, 1, "[0-999]", {"0", "999"}, {"1000", "-5", ""}},
      {4, 5, 1, "[0-99,999]", {"0", "99999"}, {"100000", ""}},
      {11, 6, 2, "[0-100,000]", {"0", "100000"}, {"100001", ""}},
      {12, 6, 2, "[0-250,000]", {"0", "250000"}, {"250001", ""}},
      {13, 3, 2, "[0-100]", {"0", "100"}, {"101", "", "-1"}},
      {14, 2, 2, "[0-10]", {"0", "10"}, {"11", ""}},
      {14, 1, 1, "[0-9]", {"0", "9", "10"}, {"11", ""}},
      {15, 3, 2, "[0-106]", {"0", "106"}, {"107", ""}},
  };
  return prompts;
}

// Many rows differ in just one of the three numbers, so a failure message needs all of them to
// tell which prompt it came from.
std::string Describe(const PromptCase& prompt) {
  return "class " + std::to_string(prompt.range_class) + ", digits " +
         std::to_string(prompt.digits) + ", kind " + std::to_string(prompt.kind);
}

TEST(LegendText, MatchesEveryPromptOfTheProgram) {
  for (const PromptCase& prompt : Prompts()) {
    // Class 4 shows why all three arguments are needed: with one digit it gives [1-b] for kind 5
    // and [0-9] for kind 1.
    EXPECT_EQ(LegendText(Class(prompt.range_class), prompt.digits, Kind(prompt.kind)),
              prompt.legend)
        << Describe(prompt);
  }
}

TEST(EntryAccepted, AcceptsAndRefusesAsEachPromptShould) {
  for (const PromptCase& prompt : Prompts()) {
    for (const std::string& text : prompt.accepted) {
      EXPECT_TRUE(EntryAccepted(text, Class(prompt.range_class), Kind(prompt.kind), prompt.digits))
          << Describe(prompt) << " should accept \"" << text << "\"";
    }
    for (const std::string& text : prompt.refused) {
      EXPECT_FALSE(EntryAccepted(text, Class(prompt.range_class), Kind(prompt.kind), prompt.digits))
          << Describe(prompt) << " should refuse \"" << text << "\"";
    }
  }
}

// For kind 1 the limit is ten to the power of the digit count, itself excluded. With 3 digits, 999
// is accepted and 1000 refused. The table starts at one digit, so the index is digits - 1.
TEST(EntryAccepted, KindOneBoundFollowsTheDigitCount) {
  const std::int32_t bounds[] = {10, 100, 1'000, 10'000, 100'000};
  for (std::int16_t digits = 1; digits <= 5; ++digits) {
    const std::int32_t bound = bounds[digits - 1];
    EXPECT_TRUE(EntryAccepted(std::to_string(bound - 1), Class(4), Kind(1), digits)) << digits;
    EXPECT_FALSE(EntryAccepted(std::to_string(bound), Class(4), Kind(1), digits)) << digits;
  }
}

}  // namespace
}  // namespace tarnwick
