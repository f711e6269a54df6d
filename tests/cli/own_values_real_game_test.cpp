// The real game's large numbers read whole and set back as they are: the home worlds'
// clans past a word, money past a word, an unowned planet's owner of none.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "command_run.h"
#include "game_dir.h"
#include "json_value.h"
#include "real_game_command_test.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::CommandRun;

using OwnValuesRealGameTest = testing::RealGameCommandTest;

// Whether the game's files are as they were and the journal holds no change: it may be left
// absent or empty.
::testing::AssertionResult NothingWritten(const std::map<std::string, Bytes>& before,
                                          std::map<std::string, Bytes> after) {
  if (const auto journal = after.find("tarnwick.log"); journal != after.end()) {
    if (!journal->second.empty()) {
      return ::testing::AssertionFailure()
             << "the journal holds " << std::string(journal->second.begin(), journal->second.end());
    }
    after.erase(journal);
  }
  if (after != before) return ::testing::AssertionFailure() << "a game file was written";
  return ::testing::AssertionSuccess();
}

TEST_F(OwnValuesRealGameTest, EachPlanetsOwnClansMoneyAndOwnerChangeNothing) {
  struct Planet {
    int number;
    std::int64_t owner;
    std::int64_t clans;
    std::int64_t money;
  };
  const Planet planets[] = {
      {433, 3, 100498, 89526},    // a home world's clans, past a word
      {105, 5, 100498, 87924},    // another home world
      {251, 6, 100517, 79800},    // and its clans unlike the others'
      {140, 1, 100495, 139297},   // money past a word
      {402, 11, 100335, 104915},  // race 11, typed as B
      {1, 0, 0, 0},               // unowned
  };
  const std::map<std::string, Bytes> before = testing::FilesIn(dir_.Path());
  for (const Planet& planet : planets) {
    const std::string number = std::to_string(planet.number);
    SCOPED_TRACE("planet " + number);
    const testing::JsonValue shown = testing::ParseJson(Out({"show", "planet", number, "--json"}));
    EXPECT_EQ(shown["RA"]["value"].Number(), planet.owner);
    EXPECT_EQ(shown["CC"]["value"].Number(), planet.clans);
    EXPECT_EQ(shown["MO"]["value"].Number(), planet.money);

    const std::string owner = planet.owner == 11 ? "B" : std::to_string(planet.owner);
    const std::vector<std::string> words = {"set",
                                            "planet",
                                            number,
                                            "CC",
                                            std::to_string(planet.clans),
                                            "MO",
                                            std::to_string(planet.money),
                                            "RA",
                                            owner};
    std::vector<std::string> dry = words;
    dry.push_back("--dry-run");
    const CommandRun rehearsed = Run(dry);
    EXPECT_EQ(rehearsed.status, 0) << rehearsed.err;
    EXPECT_EQ(rehearsed.out, "nothing would change\n");
    EXPECT_EQ(rehearsed.err, "");

    const CommandRun run = Run(words);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "0\n");
    EXPECT_EQ(run.err, "tarnwick: nothing changed\n");
    EXPECT_TRUE(NothingWritten(before, testing::FilesIn(dir_.Path())));
  }
}

// The one field alone, as a host types it.
TEST_F(OwnValuesRealGameTest, AHomeWorldsOwnClansAloneChangeNothing) {
  const std::map<std::string, Bytes> before = testing::FilesIn(dir_.Path());
  const CommandRun run = Run({"set", "planet", "433", "CC", "100498"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "0\n");
  EXPECT_EQ(run.err, "tarnwick: nothing changed\n");
  EXPECT_TRUE(NothingWritten(before, testing::FilesIn(dir_.Path())));
  // One more clan is a change of the four bytes, and undone.
  const CommandRun more = Run({"set", "planet", "433", "CC", "100499"});
  EXPECT_EQ(more.status, 0) << more.err;
  EXPECT_EQ(more.out, "1\n");
  EXPECT_EQ(testing::ParseJson(Out({"show", "planet", "433", "--json"}))["CC"]["value"].Number(),
            100499);
  ASSERT_EQ(Run({"undo"}).status, 0);
  EXPECT_EQ(dir_.Read("pdata.hst"), before.at("pdata.hst"));
}

}  // namespace
}  // namespace tarnwick
