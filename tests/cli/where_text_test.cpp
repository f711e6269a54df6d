// --where KEY~TEXT: the records whose text holds TEXT, letters in either case, less the
// blanks that pad it; on a number it is a usage error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "command_run.h"
#include "command_test.h"
#include "csv_reader.h"
#include "real_game_command_test.h"

namespace tarnwick {
namespace {

using testing::CommandRun;

// The record numbers of show's CSV.
std::string Numbers(const std::string& csv) {
  std::string numbers;
  const std::vector<testing::CsvRecord> rows = testing::ParseCsv(csv);
  for (std::size_t i = 1; i < rows.size(); ++i) numbers += rows[i][1] + " ";  // after kind
  return numbers;
}

class WhereTextTest : public testing::CommandTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(testing::RunCommand(TARNWICK_DEMO_MAKER, {"."}, dir_.Path()).status, 0);
    ASSERT_EQ(Run({"set", "ship", "1", "name", "Sea Wolf"}).status, 0);
    ASSERT_EQ(Run({"set", "ship", "2", "name", "WOLFHOUND"}).status, 0);
    ASSERT_EQ(Run({"set", "ship", "3", "name", "Lone  Wo"}).status, 0);
  }
};

TEST_F(WhereTextTest, FindsTheRecordsWhoseTextHoldsIt) {
  struct Case {
    std::string condition;
    std::string numbers;
  };
  const Case cases[] = {
      {"name~wolf", "1 2 "}, {"name~WOLF", "1 2 "},
      {"name~a w", "1 "},  // a blank within the name counts
      {"name~e  w", "3 "},   {"name~dog", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.condition);
    EXPECT_EQ(Numbers(Out({"show", "ship", "1-3", "--where", c.condition, "--csv"})), c.numbers);
  }
}

TEST_F(WhereTextTest, OnANumberItIsAUsageError) {
  const CommandRun run = Run({"show", "ship", "all", "--where", "CR~5"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "tarnwick: --where 'CR~5': ~ finds a text, and CR is a number\n"
            "Try 'tarnwick --help'.\n");
}

class WhereTextRealGameTest : public testing::RealGameCommandTest {};

TEST_F(WhereTextRealGameTest, FindsAShipByPartOfItsName) {
  // Every ship whose name holds "class", in any case, read from the whole listing.
  const std::vector<testing::CsvRecord> all =
      testing::ParseCsv(Out({"show", "ship", "all", "--fields", "name", "--csv"}));
  std::string expected;
  for (std::size_t i = 1; i < all.size(); ++i) {
    std::string name = all[i][2];
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (name.find("class") != std::string::npos) expected += all[i][1] + " ";
  }
  ASSERT_FALSE(expected.empty()) << "the real game has ships of a named class";
  EXPECT_EQ(Numbers(Out({"show", "ship", "all", "--where", "name~Class", "--csv"})), expected);
  EXPECT_EQ(Out({"show", "ship", "all", "--where", "name=freighter"}), "");
  EXPECT_NE(Out({"show", "ship", "all", "--where", "name~freighter"}), "");
}

}  // namespace
}  // namespace tarnwick
