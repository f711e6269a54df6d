// A change rehearsed: checked as set checks it, shown field by field, and nothing written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_run.h"
#include "command_test.h"
#include "game_dir.h"
#include "host_records.h"
#include "race_lists.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::CommandRun;
using testing::PutLittleEndian;
using testing::RecordStart;

constexpr int kPlanet = 85;

class DryRunTest : public testing::CommandTest {
 protected:
  void SetUp() override {
    Bytes planets = testing::HostFileBytes(4, kPlanet);
    PutLittleEndian(planets, RecordStart(2, kPlanet) + 7, 300, 2);  // mines
    PutLittleEndian(planets, RecordStart(3, kPlanet) + 79, 5, 2);   // amorphous natives
    dir_.Write("pdata.hst", planets);
    dir_.Write("truehull.dat", testing::RaceListFile([](int, int slot) { return slot; }));
    // A journal of an earlier change, which a rehearsal must leave as it is.
    ASSERT_EQ(Run({"set", "planet", "1", "MI", "1"}).status, 0);
    planets_ = dir_.Read("pdata.hst");
    journal_ = dir_.Read("tarnwick.log");
  }
  void ExpectNothingWritten() {
    EXPECT_EQ(dir_.Read("pdata.hst"), planets_);
    EXPECT_EQ(dir_.Read("tarnwick.log"), journal_);
  }

  Bytes planets_;
  Bytes journal_;
};

TEST_F(DryRunTest, ShowsEachFieldThatWouldChangeWithItsOldAndNewValue) {
  struct Case {
    std::vector<std::string> arguments;
    std::string out;
  };
  const Case cases[] = {
      // Clans enough for the mines, within the host's limits: nothing to warn of.
      {{"set", "planet", "2", "CC", "1000", "MI", "45", "PT", "30", "--dry-run"},
       "planet\t2\tCC\t0\t1000\nplanet\t2\tMI\t300\t45\nplanet\t2\tPT\t100\t30\n"
       "3 fields would change\n"},
      // Only the amorphous natives, as the change itself would.
      {{"set", "--dry-run", "planet", "all", "NR", "2"},
       "planet\t3\tNR\t5\t2\n1 field would change\n"},
      {{"set", "racelist", "B", "20", "7", "--dry-run"},
       "racelist\t11\t20\t20\t7\n1 field would change\n"},
      {{"set", "planet", "2", "MI", "300", "--dry-run"}, "nothing would change\n"},
      // Bytes are compared, not what they show: zero bytes show as blanks too.
      {{"set", "planet", "1", "MI", "1", "FL", "  ", "--dry-run"},
       "planet\t1\tFL\t   \t   \n1 field would change\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Typed(c.arguments));
    const CommandRun run = Run(c.arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
    ExpectNothingWritten();
  }
}

TEST_F(DryRunTest, ChecksAsSetChecksAndWritesNothingEither) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
  };
  const Case cases[] = {
      {{"set", "planet", "2", "MI", "40000", "--dry-run"}, 3},
      {{"set", "planet", "2", "XX", "1", "--dry-run"}, 2},
      {{"set", "ship", "1", "FU", "5", "--dry-run"}, 5},
      {{"set", "planet", "5", "MI", "5", "--dry-run"}, 1},  // past the end of the file
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Typed(c.arguments));
    const CommandRun run = Run(c.arguments);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.out, "");
    ExpectNothingWritten();
  }
}

}  // namespace
}  // namespace tarnwick
