// What a refusal, a warning or "nothing changed" says: enough to see what to type instead.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "command_run.h"
#include "game_dir.h"
#include "small_game.h"

namespace tarnwick {
namespace {

using testing::CommandRun;
using testing::GameDir;

class PlainMessagesTest : public ::testing::Test {
 protected:
  // Three planets, two empty ship records, two bases, and a hullspec.dat of two hulls.
  PlainMessagesTest() { testing::WriteSmallGame(dir_, 3, 2, 2); }

  CommandRun Run(const std::vector<std::string>& arguments) {
    return testing::RunCommand(TARNWICK_BINARY, arguments, dir_.Path());
  }

  GameDir dir_;
};

TEST_F(PlainMessagesTest, EachSaysWhatWasWrongAndWhatIsRight) {
  const struct {
    std::vector<std::string> words;
    int status;
    std::string err;
  } cases[] = {
      // Every hull past the file is told by the file's count, as 0 is.
      {{"new", "ship", "--owner", "1", "--hull", "200", "--x", "1", "--y", "1"},
       2,
       "tarnwick: a hull must be 1 to 2, not '200'\nTry 'tarnwick --help'.\n"},
      {{"new", "ship", "--owner", "1", "--hull", "3", "--x", "1", "--y", "1"},
       2,
       "tarnwick: a hull must be 1 to 2, not '3'\nTry 'tarnwick --help'.\n"},
      {{"new", "ship", "--owner", "1", "--hull", "0", "--x", "1", "--y", "1"},
       2,
       "tarnwick: a hull must be 1 to 2, not '0'\nTry 'tarnwick --help'.\n"},
      // A key is matched exactly; one typed in another case is named.
      {{"set", "ship", "1", "WARP", "5"},
       2,
       "tarnwick: no field has the code 'WARP'; the key warp does\nTry 'tarnwick --help'.\n"},
      {{"set", "ship", "1", "Prim_Enemy", "5"},
       2,
       "tarnwick: no field has the code 'Prim_Enemy'; the key prim_enemy does\n"
       "Try 'tarnwick --help'.\n"},
      {{"set", "ship", "1", "WARPS", "5"},
       2,
       "tarnwick: no field has the code 'WARPS'\nTry 'tarnwick --help'.\n"},
      // Nothing changed because --where left the records out, and said so.
      {{"set", "ship", "1", "--where", "RA=2", "warp", "1"},
       0,
       "tarnwick: nothing changed (--where left out ship 1)\n"},
      {{"set", "ship", "1-2", "--where", "RA=2", "warp", "1"},
       0,
       "tarnwick: nothing changed (--where left out 2 of 2 ships)\n"},
      {{"set", "ship", "1", "warp", "0"}, 0, "tarnwick: nothing changed\n"},
      // Inside the game, no hint of -C for a names file it lacks.
      {{"new", "ship", "--owner", "1", "--hull", "1", "--at", "2"},
       5,
       "tarnwick: xyplan.dat (or xyplan.hst), which gives planet 2's place, is missing or short in "
       "'" +
           std::filesystem::canonical(dir_.Path()).string() + "'\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Typed(c.words));
    const CommandRun run = Run(c.words);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
  }
}

// Outside a game (no host file in the folder), a missing file still says how to name one.
TEST_F(PlainMessagesTest, OutsideTheGameAMissingFileNamesDashC) {
  const GameDir elsewhere;
  const CommandRun run =
      testing::RunCommand(TARNWICK_BINARY, {"show", "planet", "1"}, elsewhere.Path());
  EXPECT_EQ(run.status, 5);
  EXPECT_EQ(run.err, "tarnwick: pdata.hst is missing in '" +
                         std::filesystem::canonical(elsewhere.Path()).string() +
                         "' (-C DIR works on the game in DIR)\n");
}

// A condition on what a names file gives, the file missing, finds nothing and says why,
// once however many records it looked at.
TEST_F(PlainMessagesTest, AConditionOnAMissingNamesFileIsWarnedOfOnce) {
  const CommandRun names = Run({"show", "planet", "1-3", "--where", "name~orion"});
  EXPECT_EQ(names.status, 0);
  EXPECT_EQ(names.out, "");
  EXPECT_EQ(names.err,
            "tarnwick: warning: planet.nm is missing, so no planet meets --where name\n");
  const CommandRun place = Run({"show", "ship", "1-2", "--where", "at_planet=1"});
  EXPECT_EQ(place.err,
            "tarnwick: warning: xyplan.dat is missing, so no ship meets --where at_planet\n");
  // With the file there, a search that finds nothing is no warning.
  dir_.Write("planet.nm", testing::Bytes(3 * 20, ' '));
  const CommandRun found = Run({"show", "planet", "1-3", "--where", "name~orion"});
  EXPECT_EQ(found.status, 0);
  EXPECT_EQ(found.err, "");
}

}  // namespace
}  // namespace tarnwick
