// A race removed with the orders that named its ships: another race's tow and shipyard order
// cleared, the race's own orders going with the records that hold them; and the words
// handover refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "command_test.h"
#include "host_records.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::CommandRun;
using testing::PutLittleEndian;
using testing::RecordStart;

constexpr int kShip = 107;
constexpr int kBase = 156;
constexpr std::size_t kOwnerAt = 2;
constexpr std::size_t kMissionAt = 33;
constexpr std::size_t kTowAt = 37;
constexpr std::size_t kInterceptAt = 103;
constexpr std::size_t kShipyardShipAt = 136;
constexpr std::size_t kShipyardActionAt = 138;

int Word(const Bytes& file, int record, int size, std::size_t at) {
  return testing::ReadSignedWord(file, RecordStart(record, size) + at);
}

void Put(Bytes& file, int record, int size, std::size_t at, int value) {
  PutLittleEndian(file, RecordStart(record, size) + at, static_cast<std::uint32_t>(value), 2);
}

bool Emptied(const Bytes& file, int record, int size) {
  const std::size_t start = RecordStart(record, size);
  for (std::size_t at = start + 2; at < start + static_cast<std::size_t>(size); ++at) {
    if (file[at] != 0) return false;
  }
  return Word(file, record, size, 0) == record;
}

class HandoverTest : public testing::CommandTest {
 protected:
  // Ships 1 and 2 and base 1 are race 1's, ship 2 intercepting ship 1 and base 1 fixing ship
  // 2; ship 3 (race 2) tows ship 1, ship 4 (race 2) intercepts ship 3, base 2 (race 2)
  // recycles ship 1. No pdata.hst: a kind the game lacks holds nothing of the race.
  void SetUp() override {
    Bytes ships = testing::HostFileBytes(4, kShip);
    Bytes bases = testing::HostFileBytes(2, kBase);
    for (int record = 1; record <= 4; ++record) Put(ships, record, kShip, 0, record);
    for (int record = 1; record <= 2; ++record) Put(bases, record, kBase, 0, record);
    const int owners[] = {1, 1, 2, 2};
    for (int ship = 1; ship <= 4; ++ship) Put(ships, ship, kShip, kOwnerAt, owners[ship - 1]);
    Put(ships, 2, kShip, kMissionAt, 8);
    Put(ships, 2, kShip, kInterceptAt, 1);
    Put(ships, 3, kShip, kMissionAt, 7);
    Put(ships, 3, kShip, kTowAt, 1);
    Put(ships, 4, kShip, kMissionAt, 8);
    Put(ships, 4, kShip, kInterceptAt, 3);
    Put(bases, 1, kBase, kOwnerAt, 1);
    Put(bases, 1, kBase, kShipyardShipAt, 2);
    Put(bases, 1, kBase, kShipyardActionAt, 1);
    Put(bases, 2, kBase, kOwnerAt, 2);
    Put(bases, 2, kBase, kShipyardShipAt, 1);
    Put(bases, 2, kBase, kShipyardActionAt, 2);
    dir_.Write("ship.hst", ships);
    dir_.Write("bdata.hst", bases);
  }
};

TEST_F(HandoverTest, RemovingARaceClearsTheOrdersOfOthersThatNamedItsShips) {
  const Bytes ships_before = dir_.Read("ship.hst");
  const Bytes bases_before = dir_.Read("bdata.hst");
  const CommandRun run = Run({"handover", "1", "0"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "1\n");

  const Bytes ships = dir_.Read("ship.hst");
  const Bytes bases = dir_.Read("bdata.hst");
  EXPECT_TRUE(Emptied(ships, 1, kShip));
  EXPECT_TRUE(Emptied(ships, 2, kShip));
  EXPECT_TRUE(Emptied(bases, 1, kBase));
  EXPECT_EQ(Word(ships, 3, kShip, kTowAt), 0);
  EXPECT_EQ(Word(ships, 3, kShip, kMissionAt), 0);
  EXPECT_EQ(Word(bases, 2, kBase, kShipyardShipAt), 0);
  EXPECT_EQ(Word(bases, 2, kBase, kShipyardActionAt), 0);
  // An order that named a ship of another race stays.
  EXPECT_EQ(Word(ships, 4, kShip, kInterceptAt), 3);
  EXPECT_EQ(Word(ships, 4, kShip, kMissionAt), 8);
  EXPECT_NE(run.err.find("ship 3's tow names ship 1: it becomes 0"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("starbase 1's"), std::string::npos)
      << "the removed base's own order goes with it, untold: " << run.err;

  ASSERT_EQ(Run({"undo"}).status, 0);
  EXPECT_EQ(dir_.Read("ship.hst"), ships_before);
  EXPECT_EQ(dir_.Read("bdata.hst"), bases_before);
}

TEST_F(HandoverTest, ShipxyHstTakesTheShipsNewOwnerInTheSameChange) {
  constexpr int kPlace = 8;
  constexpr std::size_t kPlaceOwnerAt = 4;
  Bytes places(4 * kPlace);
  const int owners[] = {1, 1, 2, 2};
  for (int ship = 1; ship <= 4; ++ship) {
    PutLittleEndian(places, (ship - 1) * kPlace + kPlaceOwnerAt,
                    static_cast<std::uint32_t>(owners[ship - 1]), 2);
  }
  dir_.Write("shipxy.hst", places);
  const CommandRun run = Run({"handover", "1", "2"});
  ASSERT_EQ(run.status, 0) << run.err;
  const Bytes after = dir_.Read("shipxy.hst");
  for (int ship = 1; ship <= 4; ++ship) {
    EXPECT_EQ(testing::ReadSignedWord(after, (ship - 1) * kPlace + kPlaceOwnerAt), 2) << ship;
  }
  ASSERT_EQ(Run({"undo"}).status, 0);
  EXPECT_EQ(dir_.Read("shipxy.hst"), places);
}

// Minefields 1 and 3 race 1's (3 swept to nothing but still its own), 2 race 3's, 4 race 2's
// web, 5 empty.
Bytes Minefields() {
  constexpr int kMinefield = 12;
  Bytes mines = testing::PatternedBytes(5 * kMinefield);
  const struct {
    int x, owner;
    std::uint32_t units;
    int type;
  } fields[] = {{100, 1, 400, 0}, {200, 3, 900, 0}, {300, 1, 0, 0}, {400, 2, 50, 1}, {0, 0, 0, 7}};
  for (int record = 0; record < 5; ++record) {
    const std::size_t start = static_cast<std::size_t>(record * kMinefield);
    PutLittleEndian(mines, start, static_cast<std::uint32_t>(fields[record].x), 2);
    PutLittleEndian(mines, start + 4, static_cast<std::uint32_t>(fields[record].owner), 2);
    PutLittleEndian(mines, start + 6, fields[record].units, 4);
    PutLittleEndian(mines, start + 10, static_cast<std::uint32_t>(fields[record].type), 2);
  }
  return mines;
}

TEST_F(HandoverTest, TheRacesMinefieldsAloneGoInTheSameChange) {
  const Bytes mines = Minefields();
  const auto owned_by = [](Bytes file, int owner) {
    for (const std::size_t start : {0, 24}) PutLittleEndian(file, start + 4, owner, 2);
    return file;
  };
  const auto emptied = [](Bytes file) {
    for (const std::size_t start : {0, 24}) std::fill_n(file.begin() + start, 12, 0);
    return file;
  };
  const struct {
    std::string to;
    Bytes after;
    std::string told;
  } cases[] = {
      {"2", owned_by(mines, 2),
       "tarnwick: race 1's 0 planets, 2 ships, 1 starbase and 2 minefields go to race 2\n"},
      {"0", emptied(mines),
       "tarnwick: race 1's 0 planets, 2 ships, 1 starbase and 2 minefields are removed: its "
       "planets unowned, its ships, starbases and minefields emptied\n"},
  };
  for (const auto& handover : cases) {
    SCOPED_TRACE(handover.to);
    dir_.Write("mines.hst", mines);
    const Bytes ships_before = dir_.Read("ship.hst");
    const CommandRun rehearsed = Run({"handover", "1", handover.to, "--dry-run"});
    ASSERT_EQ(rehearsed.status, 0) << rehearsed.err;
    EXPECT_NE(rehearsed.out.find("minefield\t3\towner\t1\t" + handover.to + "\n"),
              std::string::npos)
        << rehearsed.out;
    EXPECT_EQ(rehearsed.out.find("minefield\t2\t"), std::string::npos) << rehearsed.out;
    EXPECT_EQ(dir_.Read("mines.hst"), mines);

    const CommandRun run = Run({"handover", "1", handover.to});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find(handover.told), std::string::npos) << run.err;
    EXPECT_EQ(dir_.Read("mines.hst"), handover.after);
    EXPECT_NE(dir_.Read("ship.hst"), ships_before) << "the ships go in the same change";

    ASSERT_EQ(Run({"undo"}).status, 0);
    EXPECT_EQ(dir_.Read("mines.hst"), mines);
    EXPECT_EQ(dir_.Read("ship.hst"), ships_before);
  }
}

TEST_F(HandoverTest, RefusesWhatNamesNoHandover) {
  const struct {
    std::vector<std::string> command;
    int status;
  } cases[] = {
      {{"handover", "1"}, 2},
      {{"handover", "1", "1"}, 2},
      {{"handover", "12", "3"}, 2},
      {{"handover", "1", "x"}, 2},
      {{"handover", "1", "5", "--where", "RA=1"}, 2},
      {{"handover", "3", "0"}, 3},  // race 3 owns nothing
  };
  for (const auto& refused : cases) {
    const CommandRun run = Run(refused.command);
    EXPECT_EQ(run.status, refused.status) << testing::Typed(refused.command) << run.err;
  }
  EXPECT_FALSE(dir_.Exists("tarnwick.log"));
}

}  // namespace
}  // namespace tarnwick
