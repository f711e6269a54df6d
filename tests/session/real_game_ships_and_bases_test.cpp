// The ship and starbase editors on a real game's files, against values decoded here on their
// own. The game spells every file name in lower case.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "console/console.h"
#include "editors/record_editor.h"
#include "files/game_files.h"
#include "game_dir.h"
#include "host_records.h"
#include "program_state.h"
#include "screen_text.h"
#include "session.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::DumpScreen;
using testing::GameDir;
using testing::ReadLittleEndian;
using testing::RealGameDir;
using testing::RecordStart;
using testing::RunSession;
using testing::TextAt;

// The helpers decode fields straight from the copied files, and ExpectText compares them with the
// screen the editor left when its empty script ran out. The console is shared, so every check must
// come before the next session draws over it.
class RealGameShipsAndBases : public testing::ProgramStateTest {
 protected:
  void SetUp() override {
    if (RealGameDir().empty()) GTEST_SKIP() << "no real game's files beside the project";
    dir_.CopyFrom(RealGameDir());
  }
  // Records are numbered from 1. The record size is passed in because ships take 107 bytes and
  // starbases 156.
  static int Word(const Bytes& file, int record, int record_size, int offset) {
    return static_cast<int>(ReadLittleEndian(file, RecordStart(record, record_size) + offset, 2));
  }
  // The name of component number in a specification file, or "None" for 0.
  std::string Name(const std::string& file, int record_size, int length, int number) const {
    // Number 0 has no record, and going on would compute a start before the beginning of the file.
    if (number == 0) return "None";
    // The local copy is needed: both iterators below must come from the same container, which two
    // calls to Read would not give. The number must name a record that lies within the file.
    const Bytes bytes = dir_.Read(file);
    const auto start = static_cast<std::size_t>((number - 1) * record_size);
    return std::string(bytes.begin() + start, bytes.begin() + start + length);
  }
  static void ExpectText(int column, int row, const std::string& text, const std::string& what) {
    EXPECT_EQ(TextAt(console.screen, column, row, static_cast<int>(text.size())), text)
        << what << "\n"
        << DumpScreen(console.screen);
  }

  GameDir dir_;
};

TEST_F(RealGameShipsAndBases, ShipsShowTheirComponentsAndWarpFactor) {
  const Bytes ships = dir_.Read("ship.hst");
  int checked = 0;
  bool armed = false;
  for (int ship = 1; ship <= 500; ++ship) {
    // A zero word at offset 2 marks a record the test treats as unused; the same rule picks the
    // starbases below.
    if (Word(ships, ship, 107, 2) == 0) continue;
    ScriptedKeys keys;
    RunSession(keys, [&] { EditShip(static_cast<std::int16_t>(ship)); });
    const std::string what = "ship " + std::to_string(ship);
    const std::size_t start = RecordStart(ship, 107);
    // Component numbers are single bytes, unlike the words around them, and at() throws instead of
    // reading past a short file.
    const int beam = ships.at(start + 21);
    const int torpedo = ships.at(start + 27);
    // Once one ship has both weapons this stays true. Without it the beam and torpedo checks could
    // pass on a game where every ship just shows "None".
    armed = armed || (beam != 0 && torpedo != 0);
    ExpectText(14, 13, std::to_string(Word(ships, ship, 107, 7)) + " ", what + " warp");
    ExpectText(43, 10, Name("hullspec.dat", 60, 30, ships.at(start + 19)), what + " hull");
    ExpectText(43, 13, Name("engspec.dat", 66, 20, ships.at(start + 17)), what + " engine");
    ExpectText(43, 16, Name("beamspec.dat", 36, 17, beam), what + " beam");
    ExpectText(43, 17, Name("torpspec.dat", 38, 17, torpedo), what + " torpedo");
    ++checked;
  }
  EXPECT_GE(checked, 5) << "the real game has ships";
  EXPECT_TRUE(armed) << "one of them carries beams and torpedoes";
}

TEST_F(RealGameShipsAndBases, StarbasesShowTheirStorage) {
  const Bytes bases = dir_.Read("bdata.hst");
  int checked = 0;
  for (int base = 1; base <= 500 && checked < 4; ++base) {
    if (Word(bases, base, 156, 2) == 0) continue;
    ScriptedKeys keys;
    RunSession(keys, [&] { EditStarbase(static_cast<std::int16_t>(base)); });
    // Formats the stored word at an offset, with a blank after it so that 1 does not match a
    // screen showing 10.
    auto slot = [&](int offset) { return std::to_string(Word(bases, base, 156, offset)) + " "; };
    const std::string what = "starbase " + std::to_string(base);
    ExpectText(14, 9, std::to_string(Word(bases, base, 156, 0)) + " ", what);
    ExpectText(14, 10, slot(4), what + " defence");
    // The tables lie back to back as words: engines at 16 to 32, hulls at 34 to 72, beams at 74 to
    // 92, tubes at 94 to 112 and torpedoes at 114 to 132. Since k starts at 1, each base offset is
    // 2 below its first entry.
    for (int k = 1; k <= 9; ++k) ExpectText(33, 11 + k, slot(14 + 2 * k), what + " engines");
    for (int k = 1; k <= 20; ++k) {
      // The twenty hull counts fill two columns of ten. Both k = 1 and k = 11 land on row 12, at
      // columns 7 and 16, and k = 20 lands on row 21.
      const int row = 11 + (k - 1) % 10 + 1;
      ExpectText(k <= 10 ? 7 : 16, row, slot(32 + 2 * k), what + " hulls " + std::to_string(k));
    }
    for (int k = 1; k <= 10; ++k) {
      ExpectText(53, 11 + k, slot(72 + 2 * k), what + " beams");
      ExpectText(65, 11 + k, slot(92 + 2 * k), what + " tubes");
      ExpectText(76, 11 + k, slot(112 + 2 * k), what + " torpedoes");
    }
    ++checked;
  }
  EXPECT_EQ(checked, 4) << "the real game has starbases";
}

}  // namespace
}  // namespace tarnwick
