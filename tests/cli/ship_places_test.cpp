// shipxy.hst, where one host reads each ship's place and owner, kept in step with ship.hst:
// every change of a ship's x, y or owner writes them there in the same change, a removed ship's
// entry becomes zeros, the mass is never written, undo takes both back byte for byte, and check
// names a ship whose entry differs.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "command_run.h"
#include "command_test.h"
#include "game_dir.h"
#include "host_records.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::CommandRun;
using testing::RecordStart;

constexpr int kShip = 107;
constexpr int kEntry = 8;
constexpr int kOwner = 2;
constexpr int kX = 13;

int Word(const Bytes& bytes, std::size_t at) {
  return testing::ReadSignedWord(bytes, at);
}

struct Entry {
  int x, y, owner, mass;
  bool operator==(const Entry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Entry& entry) {
  return out << "(" << entry.x << ", " << entry.y << ") of " << entry.owner << ", " << entry.mass
             << " kt";
}

class ShipPlacesTest : public testing::CommandTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(testing::RunCommand(TARNWICK_DEMO_MAKER, {"."}, dir_.Path()).status, 0);
    before_ = testing::FilesIn(dir_.Path());
    const Bytes& ships = before_.at("ship.hst");
    owned_ = 1;
    while (Word(ships, RecordStart(owned_, kShip) + kOwner) == 0) ++owned_;
  }

  Entry EntryOf(int ship) const {
    const Bytes places = dir_.Read("shipxy.hst");
    const std::size_t at = static_cast<std::size_t>(ship - 1) * kEntry;
    return {Word(places, at), Word(places, at + 2), Word(places, at + 4), Word(places, at + 6)};
  }
  // The ship's place and owner as ship.hst has them, with the entry's mass.
  Entry ShipOf(int ship) const {
    const Bytes ships = dir_.Read("ship.hst");
    const std::size_t at = RecordStart(ship, kShip);
    return {Word(ships, at + kX), Word(ships, at + kX + 2), Word(ships, at + kOwner),
            EntryOf(ship).mass};
  }
  // Undoes the last change: every file as before it.
  void UndoneByteForByte(const std::map<std::string, Bytes>& earlier) const {
    const CommandRun undone = Run({"undo"});
    EXPECT_EQ(undone.status, 0) << undone.err;
    std::map<std::string, Bytes> now = testing::FilesIn(dir_.Path());
    now.erase("tarnwick.log");
    std::map<std::string, Bytes> then = earlier;
    then.erase("tarnwick.log");
    EXPECT_EQ(now, then);
  }

  std::map<std::string, Bytes> before_;
  int owned_ = 0;
};

TEST_F(ShipPlacesTest, SetOfXYOrOwnerWritesTheEntryInTheSameChange) {
  const Entry was = EntryOf(owned_);
  ASSERT_EQ(ShipOf(owned_), was) << "the demo game's shipxy.hst is in step";
  struct Case {
    std::vector<std::string> pairs;
    Entry now;
  };
  const std::vector<Case> cases = {
      {{"x", "2001"}, {2001, was.y, was.owner, was.mass}},
      {{"y", "1999"}, {was.x, 1999, was.owner, was.mass}},
      {{"RA", was.owner == 4 ? "5" : "4"}, {was.x, was.y, was.owner == 4 ? 5 : 4, was.mass}},
      {{"x", "1500", "y", "1600", "FU", "3"}, {1500, 1600, was.owner, was.mass}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words = {"set", "ship", std::to_string(owned_)};
    words.insert(words.end(), c.pairs.begin(), c.pairs.end());
    const CommandRun set = Run(words);
    EXPECT_EQ(set.status, 0) << testing::Typed(words) << set.err;
    EXPECT_EQ(EntryOf(owned_), c.now) << testing::Typed(words);
    EXPECT_EQ(ShipOf(owned_), c.now) << testing::Typed(words);
    // One change of both files: one undo takes both back.
    UndoneByteForByte(before_);
  }
}

TEST_F(ShipPlacesTest, ADryRunNamesTheEntryAndWritesNothing) {
  const CommandRun rehearsed =
      Run({"set", "ship", std::to_string(owned_), "x", "2001", "--dry-run"});
  EXPECT_EQ(rehearsed.status, 0) << rehearsed.err;
  EXPECT_NE(rehearsed.out.find("shipxy\t" + std::to_string(owned_) + "\tx\t"), std::string::npos)
      << rehearsed.out;
  EXPECT_NE(rehearsed.out.find("2 fields would change"), std::string::npos) << rehearsed.out;
  EXPECT_EQ(testing::FilesIn(dir_.Path()), before_);
}

TEST_F(ShipPlacesTest, NewAndDeleteWriteTheEntryAndLeaveTheMass) {
  const CommandRun made =
      Run({"new", "ship", "--owner", "6", "--hull", "1", "--x", "1234", "--y", "2345"});
  ASSERT_EQ(made.status, 0) << made.err;
  const int ship = std::stoi(made.out.substr(made.out.find_first_of("0123456789")));
  const Entry empty = {0, 0, 0, Word(before_.at("shipxy.hst"), (ship - 1) * kEntry + 6)};
  EXPECT_EQ(EntryOf(ship), (Entry{1234, 2345, 6, empty.mass})) << ship;
  UndoneByteForByte(before_);

  const Entry was = EntryOf(owned_);
  const CommandRun deleted = Run({"delete", "ship", std::to_string(owned_)});
  ASSERT_EQ(deleted.status, 0) << deleted.err;
  EXPECT_EQ(EntryOf(owned_), (Entry{0, 0, 0, was.mass}));
  UndoneByteForByte(before_);
}

TEST_F(ShipPlacesTest, CheckNamesAShipWhoseEntryDiffers) {
  Bytes places = dir_.Read("shipxy.hst");
  const std::size_t at = static_cast<std::size_t>(owned_ - 1) * kEntry;
  testing::PutLittleEndian(places, at, static_cast<std::uint32_t>(Word(places, at) + 1), 2);
  dir_.Write("shipxy.hst", places);
  const CommandRun checked = Run({"check", "--json"});
  EXPECT_EQ(checked.status, 7) << checked.err;
  EXPECT_EQ(checked.out, "{\"kind\":\"ship\",\"number\":" + std::to_string(owned_) +
                             ",\"key\":null,\"rule\":\"ship_place_copy\",\"message\":\"is at (" +
                             std::to_string(ShipOf(owned_).x) + ", " +
                             std::to_string(ShipOf(owned_).y) + ") of race " +
                             std::to_string(ShipOf(owned_).owner) + ", but shipxy.hst has it at (" +
                             std::to_string(EntryOf(owned_).x) + ", " +
                             std::to_string(EntryOf(owned_).y) + ") of race " +
                             std::to_string(EntryOf(owned_).owner) + "\"}\n");
}

// apply given both files' records: the entry's own value is the one written, once.
TEST_F(ShipPlacesTest, ApplyOfBothFilesWritesTheEntrysOwnValue) {
  const std::string number = std::to_string(owned_);
  const std::string input = "{\"format\":3,\"kind\":\"ship\",\"number\":" + number +
                            ",\"x\":{\"label\":\"X\",\"value\":1500,\"name\":null}}\n"
                            "{\"format\":3,\"kind\":\"shipxy\",\"number\":" +
                            number + ",\"x\":{\"label\":\"X\",\"value\":1600,\"name\":null}}\n";
  dir_.Write("edited", Bytes(input.begin(), input.end()));
  std::map<std::string, Bytes> earlier = testing::FilesIn(dir_.Path());
  const CommandRun applied = Run({"apply", "edited"});
  ASSERT_EQ(applied.status, 0) << applied.err;
  EXPECT_EQ(ShipOf(owned_).x, 1500);
  EXPECT_EQ(EntryOf(owned_).x, 1600);
  UndoneByteForByte(earlier);
}

// An entry's value given as it already holds it, however spelled, is no edit of its own: the
// ship's new place still goes into it.
TEST_F(ShipPlacesTest, ApplyOfTheEntrysOwnValueSpelledOtherwiseLeavesItToTheShip) {
  const std::string number = std::to_string(owned_);
  const std::string held = "00" + std::to_string(EntryOf(owned_).x);
  const std::string input = "{\"format\":3,\"kind\":\"ship\",\"number\":" + number +
                            ",\"x\":{\"label\":\"X\",\"value\":1500,\"name\":null}}\n"
                            "{\"format\":3,\"kind\":\"shipxy\",\"number\":" +
                            number + ",\"x\":{\"label\":\"X\",\"value\":\"" + held +
                            "\",\"name\":null}}\n";
  dir_.Write("edited", Bytes(input.begin(), input.end()));
  std::map<std::string, Bytes> earlier = testing::FilesIn(dir_.Path());
  const CommandRun applied = Run({"apply", "edited"});
  ASSERT_EQ(applied.status, 0) << applied.err;
  EXPECT_EQ(ShipOf(owned_), EntryOf(owned_));
  EXPECT_EQ(EntryOf(owned_).x, 1500);
  UndoneByteForByte(earlier);
}

// A game without shipxy.hst is changed as before, and gets none.
TEST_F(ShipPlacesTest, AGameWithoutOneGetsNone) {
  std::filesystem::remove(dir_.Path() / "shipxy.hst");
  EXPECT_EQ(Run({"set", "ship", std::to_string(owned_), "x", "2001"}).status, 0);
  EXPECT_FALSE(dir_.Exists("shipxy.hst"));
}

// One that cannot be written stops the change, which would leave it behind.
TEST_F(ShipPlacesTest, OneThatCannotBeWrittenStopsTheChange) {
  std::filesystem::remove(dir_.Path() / "shipxy.hst");
  std::filesystem::create_directory(dir_.Path() / "shipxy.hst");
  const CommandRun set = Run({"set", "ship", std::to_string(owned_), "x", "2001"});
  EXPECT_NE(set.status, 0);
  EXPECT_NE(set.err.find("shipxy.hst"), std::string::npos) << set.err;
  EXPECT_EQ(dir_.Read("ship.hst"), before_.at("ship.hst"));
}

}  // namespace
}  // namespace tarnwick
