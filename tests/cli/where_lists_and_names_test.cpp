// --where KEY=V1,V2: any of a list; a number that has a name by its name; KEY_name for the name
// alone. In every mode that takes --where, as one parser serves them all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "command_run.h"
#include "command_test.h"
#include "csv_reader.h"

namespace tarnwick {
namespace {

using testing::CommandRun;

// The record numbers of show's CSV, from its column "number".
std::string Numbers(const std::string& csv) {
  std::string numbers;
  const std::vector<testing::CsvRecord> rows = testing::ParseCsv(csv);
  if (rows.empty()) return numbers;
  const auto column = static_cast<std::size_t>(std::find(rows[0].begin(), rows[0].end(), "number") -
                                               rows[0].begin());
  for (std::size_t i = 1; i < rows.size(); ++i) numbers += rows[i].at(column) + " ";
  return numbers;
}

std::string UpperCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Ships 1 to 4 of the demo game: owners 1, 2, 3, 1 and hulls 1, 1, 2, 2.
class WhereListsAndNamesTest : public testing::CommandTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(testing::RunCommand(TARNWICK_DEMO_MAKER, {"."}, dir_.Path()).status, 0);
    const std::vector<std::vector<std::string>> ships = {
        {"1", "1", "1"}, {"2", "2", "1"}, {"3", "3", "2"}, {"4", "1", "2"}};
    for (const std::vector<std::string>& ship : ships) {
      ASSERT_EQ(Run({"set", "ship", ship[0], "RA", ship[1], "ST", ship[2]}).status, 0);
    }
  }
  std::string Found(const std::string& condition) const {
    return Numbers(Out({"show", "ship", "1-4", "--where", condition, "--csv", "--fields", "RA"}));
  }
  // What show's CSV gives in a column of the field's in a record.
  std::string Shown(const std::string& ship, const std::string& key,
                    const std::string& column) const {
    const std::vector<testing::CsvRecord> rows =
        testing::ParseCsv(Out({"show", "ship", ship, "--csv", "--fields", key}));
    for (std::size_t at = 0; at < rows[0].size(); ++at) {
      if (rows[0][at] == column) return rows[1][at];
    }
    return "";
  }
};

TEST_F(WhereListsAndNamesTest, AListIsAnyOfItAndANameIsItsNumber) {
  const std::string hull_two = Shown("3", "ST", "ST_name");
  ASSERT_FALSE(hull_two.empty());
  const std::string race_one_short = Shown("1", "RA", "RA_short_name");
  ASSERT_FALSE(race_one_short.empty()) << "the demo game's race.nm names race 1";
  struct Case {
    std::string condition;
    std::string numbers;
  };
  const Case cases[] = {
      {"RA=1,3", "1 3 4 "},
      {"RA!=1,2", "3 "},
      {"RA=3", "3 "},
      {"RA=Federation", "1 4 "},            // the game's own name of race 1
      {"RA=federation,LIZARDS", "1 2 4 "},  // in either case, a list of names
      {"RA=Lizards,3", "2 3 "},             // names and numbers mixed
      {"RA!=Federation", "2 3 "},
      {"RA=" + race_one_short, "1 4 "},  // race.nm's short name
      {"RA=Nobody", ""},
      {"RA_name=Bird Men", "3 "},
      {"RA_name~BIRD", "3 "},
      {"ST_name=" + hull_two, "3 4 "},
      {"ST_name!=" + hull_two, "1 2 "},
      {"ST_name~" + UpperCase(hull_two.substr(hull_two.rfind(' ') + 1)), "3 4 "},
      {"ST=1,2", "1 2 3 4 "},
      {"ST=2,7", "3 4 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.condition);
    EXPECT_EQ(Found(c.condition), c.numbers);
  }
}

TEST_F(WhereListsAndNamesTest, SetAndCheckTakeThemToo) {
  ASSERT_EQ(Run({"set", "ship", "1-4", "--where", "RA=Federation,3", "warp", "7"}).status, 0);
  EXPECT_EQ(Numbers(Out({"show", "ship", "1-4", "--where", "warp=7", "--csv"})), "1 3 4 ");
  const CommandRun check = Run({"check", "--where", "RA=Federation,Lizards"});
  EXPECT_TRUE(check.status == 0 || check.status == 7) << check.err;
  EXPECT_EQ(check.err, "");
}

TEST_F(WhereListsAndNamesTest, WhatCannotBeComparedIsAUsageError) {
  struct Case {
    std::string condition;
    std::string message;
  };
  const Case cases[] = {
      {"RA<1,2", "RA is compared with a decimal number or, with = and !=, its name"},
      {"RA>Lizards", "RA is compared with a decimal number or, with = and !=, its name"},
      {"RA=1,", "RA is compared with a decimal number or, with = and !=, its name"},
      {"RA~fed", "~ finds a text, and RA is a number; RA_name~TEXT finds its name"},
      {"CR=five", "CR is compared with a decimal number"},
      {"CR=5,99999", "99999 is out of range for CR, which holds -32768 to 32767"},
      {"ST_name<A", "a text is compared with =, != and ~ alone"},
      {"CR_name=x", "no field of a ship has the key 'CR_name'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.condition);
    const CommandRun run = Run({"show", "ship", "1-4", "--where", c.condition});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "tarnwick: --where '" + c.condition + "': " + c.message +
                           "\nTry 'tarnwick --help'.\n");
  }
}

}  // namespace
}  // namespace tarnwick
