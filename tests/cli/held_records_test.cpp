// "all" names the records that hold something, in every mode; a number, a range or a list
// names records exactly, and a change to an empty one says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "command_run.h"
#include "command_test.h"
#include "game_dir.h"
#include "host_records.h"
#include "small_game.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::CommandRun;
using testing::RecordStart;

constexpr int kShip = 107;
constexpr int kBase = 156;

class HeldRecordsTest : public testing::CommandTest {
 protected:
  // Twelve ships, of which race 1 owns 2 and 4; five starbases, of which it owns 3.
  void SetUp() override {
    testing::WriteSmallGame(dir_, 5, 12, 5);
    Bytes ships = dir_.Read("ship.hst");
    for (const int ship : {2, 4})
      testing::PutLittleEndian(ships, RecordStart(ship, kShip) + 2, 1, 2);
    dir_.Write("ship.hst", ships);
    Bytes bases = dir_.Read("bdata.hst");
    testing::PutLittleEndian(bases, RecordStart(3, kBase) + 2, 1, 2);
    dir_.Write("bdata.hst", bases);
  }

  // The records whose word at offset holds value.
  std::vector<int> Holding(const std::string& file, int size, int count, int offset,
                           int value) const {
    const Bytes bytes = dir_.Read(file);
    std::vector<int> records;
    for (int record = 1; record <= count; ++record) {
      if (testing::ReadLittleEndian(bytes, RecordStart(record, size) + offset, 2) == value) {
        records.push_back(record);
      }
    }
    return records;
  }
  std::vector<int> ShipsAtWarp5() const { return Holding("ship.hst", kShip, 12, 7, 5); }
};

TEST_F(HeldRecordsTest, AllChangesTheRecordsThatHoldSomethingAndSaysNothingOfTheRest) {
  const CommandRun ships = Run({"set", "ship", "all", "warp", "5"});
  EXPECT_EQ(ships.status, 0) << ships.err;
  EXPECT_EQ(ships.err, "");
  EXPECT_EQ(ShipsAtWarp5(), (std::vector<int>{2, 4}));
  const CommandRun bases = Run({"set", "starbase", "all", "DE", "5"});
  EXPECT_EQ(bases.err, "");
  EXPECT_EQ(Holding("bdata.hst", kBase, 5, 4, 5), (std::vector<int>{3}));
  // Every planet holds itself, owned or not.
  EXPECT_EQ(Run({"set", "planet", "all", "SU", "1"}).err, "");
  EXPECT_EQ(Holding("pdata.hst", 85, 5, 33, 1), (std::vector<int>{1, 2, 3, 4, 5}));

  const CommandRun dry = Run({"set", "ship", "all", "FU", "9", "--dry-run"});
  EXPECT_EQ(dry.out, "ship\t2\tFU\t0\t9\nship\t4\tFU\t0\t9\n2 fields would change\n");
  EXPECT_EQ(dry.err, "");
}

// A number, a range or a list writes every record it names, and says of the empty ones it
// writes into what check would then find: data left in a record that holds nothing, summed up
// on one line a kind.
TEST_F(HeldRecordsTest, ARangeOrAListWritesTheEmptyRecordsItNamesAndSaysSo) {
  struct Case {
    std::vector<std::string> words;
    std::vector<int> written;
    std::string err;
  };
  const Case cases[] = {
      {{"ship", "1", "warp", "5"},
       {1},
       "tarnwick: warning: ship 1: has no owner and holds 1 byte not 0\n"},
      {{"ship", "1-4", "warp", "5"},
       {1, 2, 3, 4},
       "tarnwick: warning: 2 ships break ship_left_in_empty (ship 1: has no owner and holds 1 "
       "byte not 0; ship 3: has no owner and holds 1 byte not 0)\n"},
      {{"ship", "2,4", "warp", "5"}, {2, 4}, ""},
      {{"ship", "1-12", "warp", "5"},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
       "tarnwick: warning: 10 ships break ship_left_in_empty (ship 1: has no owner and holds 1 "
       "byte not 0; ship 3: has no owner and holds 1 byte not 0; ship 5: has no owner and holds "
       "1 byte not 0; and 7 more: --verbose lists them)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Typed(c.words));
    std::vector<std::string> set = {"set"};
    set.insert(set.end(), c.words.begin(), c.words.end());
    const CommandRun run = Run(set);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(ShipsAtWarp5(), c.written);
    ASSERT_EQ(Run({"undo"}).status, 0);
  }
  // With --verbose, each empty ship written into has its own line.
  const CommandRun verbose = Run({"set", "ship", "1-12", "warp", "5", "--verbose"});
  EXPECT_EQ(std::count(verbose.err.begin(), verbose.err.end(), '\n'), 10) << verbose.err;
  // A record whose field holds its value already is not written, and not named.
  EXPECT_EQ(Run({"set", "ship", "1-12", "warp", "5"}).err, "tarnwick: nothing changed\n");
}

TEST_F(HeldRecordsTest, ApplyToAnEmptyRecordSaysSo) {
  const std::string change = R"({"kind":"starbase","number":1,"DE":7})"
                             "\n";
  dir_.Write("changes.json", Bytes(change.begin(), change.end()));
  const CommandRun applied = Run({"apply", "changes.json"});
  EXPECT_EQ(applied.status, 0) << applied.err;
  EXPECT_EQ(applied.err, "tarnwick: warning: starbase 1: has no owner and holds 1 byte not 0\n");
  EXPECT_EQ(Holding("bdata.hst", kBase, 5, 4, 7), (std::vector<int>{1}));
}

}  // namespace
}  // namespace tarnwick
