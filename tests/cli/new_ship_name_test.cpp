// A new ship takes its hull's name as hullspec.dat holds its bytes: the game's character set,
// control bytes and all, never read as typed text.
#include <gtest/gtest.h>

#include <string>

#include "command_test.h"
#include "host_records.h"
#include "small_game.h"
#include "spec_records.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::CommandRun;

constexpr int kShip = 107;
constexpr std::size_t kNameAt = 45;
constexpr std::size_t kNameWidth = 20;

class NewShipNameTest : public testing::CommandTest {
 protected:
  void SetUp() override {
    testing::WriteSmallGame(dir_, 3, 4, 3);
    Bytes hulls = testing::HullSpecRecords({{0, 0, 0, 12, 0, 0, 1}, {0, 0, 0, 30, 0, 0, 1}});
    // Hull 1's 30 bytes: past 127, ESC, BEL and NUL within the ship's 20, more after them.
    constexpr char kName[] = "Caf\x82 \x1b[2J\x07\x00\xff\xb0 Cruiser of old";
    const std::string name = testing::Padded(std::string(kName, sizeof kName - 1), 30);
    std::copy(name.begin(), name.end(), hulls.begin());
    dir_.Write("hullspec.dat", hulls);
    hull_name_.assign(name.begin(), name.begin() + kNameWidth);
  }
  Bytes ShipName(int ship) const {
    const Bytes ships = dir_.Read("ship.hst");
    const auto start = static_cast<std::ptrdiff_t>(testing::RecordStart(ship, kShip) + kNameAt);
    return Bytes(ships.begin() + start, ships.begin() + start + kNameWidth);
  }

  Bytes hull_name_;
};

TEST_F(NewShipNameTest, TheNamesBytesAreTheHulls) {
  const Bytes ships = dir_.Read("ship.hst");
  const CommandRun dry =
      Run({"new", "ship", "--owner", "2", "--hull", "1", "--x", "1", "--y", "1", "--dry-run"});
  EXPECT_EQ(dry.status, 0) << dry.err;
  EXPECT_EQ(dir_.Read("ship.hst"), ships);

  const CommandRun run =
      Run({"new", "ship", "--owner", "2", "--hull", "1", "--x", "1", "--y", "1"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "1\n");
  EXPECT_EQ(ShipName(1), hull_name_);
  // The journal keeps them, so undo gives the empty record back.
  ASSERT_EQ(Run({"undo"}).status, 0);
  EXPECT_EQ(dir_.Read("ship.hst"), ships);
}

TEST_F(NewShipNameTest, ANameTypedIsTakenByTheTextsRuleInstead) {
  ASSERT_EQ(
      Run({"new", "ship", "--owner", "2", "--hull", "1", "--x", "1", "--y", "1", "name", "Relief"})
          .status,
      0);
  const std::string relief = testing::Padded("Relief", kNameWidth);
  EXPECT_EQ(ShipName(1), Bytes(relief.begin(), relief.end()));
  const CommandRun refused = Run(
      {"new", "ship", "--owner", "2", "--hull", "1", "--x", "1", "--y", "1", "name", "Caf\x82"});
  EXPECT_EQ(refused.status, 3);
}

}  // namespace
}  // namespace tarnwick
