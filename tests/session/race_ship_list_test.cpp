// The race ship list editor: a race's twenty hull slots by name, one slot changed at a time.
#include "editors/race_ship_list_editor.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "console/console.h"
#include "expected_screen.h"
#include "files/game_files.h"
#include "files/run_time_error.h"
#include "game_dir.h"
#include "program_state.h"
#include "race_lists.h"
#include "run_time_failure.h"
#include "screen_text.h"
#include "session.h"
#include "text/dos_colours.h"
#include "title_frame.h"
#include "watched_keys.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using dos_colour::kWhite;
using testing::Bytes;
using testing::DumpScreen;
using testing::ExpectedScreen;
using testing::FailureOf;
using testing::GameDir;
using testing::HullSpecFile;
using testing::RaceListFile;
using testing::RunSession;
using testing::SlotPosition;
using testing::TextAt;
using testing::TitleFrameScreen;
using testing::WatchedKeys;

// Race 3 serves as the crafted race: its list holds the odd slots, and races 1, 2 and 11 are
// addressed by plain number where a test needs another list.
constexpr int kBirdMen = 3;

// Twelve hulls: names with trailing blanks, and the fifth as wide as a name can be.
Bytes TwelveHulls() {
  // The position in this list is the hull number, counted from 1, so "Kite Scout" is hull 1 and
  // "Raven Dreadnought" hull 12. CraftedSlot relies on there being exactly twelve: it uses 12 as
  // the last record and 13 as the first number past it.
  return HullSpecFile({"Kite Scout", "Rook Freighter", "Wren Frigate", "Jay Destroyer",
                       "Full Width Name Of Thirty Char", "Owl Cruiser", "Lark Battleship",
                       "Swift Carrier", "Crane Tender", "Stork Tug", "Finch Lancer",
                       "Raven Dreadnought"});
}

// The Bird Men's list holds every kind of slot; every other race's slots hold high bytes
// and hulls of their own, so that reading the wrong list shows.
std::uint16_t CraftedSlot(int race, int slot) {
  // The low byte runs from 1 to 12, so these slots all name a real hull. Race 11, slot 20 gives 31
  // % 12 + 1 = 8 and the word 0x0308, whose high byte a later write has to clear.
  if (race != kBirdMen) return static_cast<std::uint16_t>(0x0300 | ((race + slot) % 12 + 1));
  switch (slot) {
    case 1:
      return 1;
    case 2:
      return 0;
    case 3:
      return 0x0102;  // shown as hull 2
    case 4:
      return 106;  // the highest the value prompt takes, past the end of the file
    case 5:
      return 5;
    case 6:
      return 12;  // the last record
    case 7:
      return 13;  // the first number past it
    default:
      // Slots 8 to 20 get values from 0 to 12. Slot 8 gives 56 % 13 = 4, and slot 13 gives 91 % 13
      // = 0, a second empty slot on the other side of the list from slot 2.
      return static_cast<std::uint16_t>(slot * 7 % 13);
  }
}

// The 30 columns slot s of the crafted Bird Men's list shows.
std::string CraftedSlotText(int slot) {
  const Bytes hulls = TwelveHulls();
  // Only the low byte picks the hull, so slot 3 with 0x0102 shows hull 2. Zero must be caught
  // before ShownHullName, since hull numbers start at 1.
  const int hull = CraftedSlot(kBirdMen, slot) & 0xFF;
  return hull == 0 ? "Empty" + std::string(25, ' ') : testing::ShownHullName(hulls, hull);
}

// Each test gets a directory with both files freshly written, runs the editor on a key script,
// then looks at the console left behind and at the bytes of truehull.dat. A script that runs out
// ends the session where the editor was waiting, so Edit returns false and the last screen can
// still be read.
class RaceShipListTest : public testing::ProgramStateTest {
 protected:
  void SetUp() override {
    dir_.Write("truehull.dat", RaceListFile(CraftedSlot));
    dir_.Write("hullspec.dat", TwelveHulls());
  }
  // Runs the editor on race with the keys; true when it returned by itself.
  bool Edit(std::int16_t race, ScriptedKeys& keys) {
    return RunSession(keys, [&] { EditRaceShipList(race); });
  }
  // Lets a test pass a temporary script. Inside the body keys has a name and is therefore an
  // lvalue, so the call picks the overload above and does not recurse.
  bool Edit(std::int16_t race, ScriptedKeys&& keys) { return Edit(race, keys); }

  // The missing-file cases remove files by bare name, which depends on this directory being the
  // current one while a test runs.
  GameDir dir_;
};

TEST_F(RaceShipListTest, DrawsTheTwentySlotsTwoToARowByHullName) {
  // With no keys the editor draws the list once and stops at the slot prompt, so nothing typed
  // disturbs the picture.
  EXPECT_FALSE(Edit(kBirdMen, ScriptedKeys()));
  ExpectedScreen expected = TitleFrameScreen();
  expected.Put(1, 7, "Now Editing the Bird Men   [3] Ship List", kWhite);
  for (int slot = 1; slot <= 20; ++slot) {
    std::string number = std::to_string(slot);
    number.resize(3, ' ');
    // Odd slots start at column 1 and even ones at 35, with the number padded to three columns so
    // that names begin at 4 and 38. Slots 1 and 2 share row 9, and slots 19 and 20 share row 18.
    const int column = slot % 2 == 1 ? 1 : 35;
    expected.Put(column, 8 + (slot + 1) / 2, number + CraftedSlotText(slot), kWhite);
  }
  expected.Put(1, 20, "NOTE : Print out TARNWICK.DAT for complete list of ships.", kWhite)
      .Put(1, 23, "Enter option.", kWhite)
      .Put(65, 23, "[0-20]", kWhite);
  EXPECT_EQ(expected.Differences(console.screen), "") << DumpScreen(console.screen);
  // The text is spelled out here because the comparison above takes its expected names from
  // ShownHullName and would agree with a mistake made there.
  EXPECT_EQ(TextAt(console.screen, 4, 12, 30), "(unknown)                     ")
      << "slot 7: one number past the last hull";
  EXPECT_EQ(console.screen.CursorColumn(), 15);
  EXPECT_EQ(console.screen.CursorRow(), 23);
}

struct SlotWrite {
  std::int16_t race;
  std::string slot_typed;
  std::string value_typed;  // the keys after the slot, up to the value's end
  // Each race takes 40 bytes and each slot 2, both counted from 1 in the prompts. Race 3, slot 5
  // is 2 * 40 + 4 * 2 = 88.
  std::size_t position;     // the slot's first byte in truehull.dat
  std::uint16_t stored;
  int column;  // where the slot's hull name stands
  int row;
};
// GoogleTest finds this by argument-dependent lookup and names a failing case with it instead of
// dumping the struct.
void PrintTo(const SlotWrite& c, std::ostream* out) {
  *out << "race " << c.race << ", slot typed " << c.slot_typed;
}

class RaceShipListWrites : public RaceShipListTest,
                           public ::testing::WithParamInterface<SlotWrite> {};

TEST_P(RaceShipListWrites, WriteBothBytesOfTheSlotAndShowItsNewHull) {
  const SlotWrite& c = GetParam();
  const Bytes before = dir_.Read("truehull.dat");
  ScriptedKeys keys(c.slot_typed + c.value_typed);
  // The extra key takes the editor on from the new value to the redrawn list, where the slot's
  // name is read below.
  keys.Type("x");
  EXPECT_FALSE(Edit(c.race, keys));
  Bytes expected = before;
  // The word is stored low byte first. For 106 the bytes are 6A 00, and the zero matters in race
  // 11, slot 20, which held 0x0308 before. Comparing the whole file also catches a write that
  // touches any neighbouring slot.
  expected[c.position] = static_cast<std::uint8_t>(c.stored & 0xFF);
  expected[c.position + 1] = static_cast<std::uint8_t>(c.stored >> 8);
  EXPECT_EQ(dir_.Read("truehull.dat"), expected);
  // Checks the literal offset in the table against the helper's formula. std::stoi stops at the
  // carriage return and skips a leading zero, so "5\r" and "05" both give 5.
  EXPECT_EQ(c.position, SlotPosition(c.race, std::stoi(c.slot_typed)));
  const std::string shown = c.stored == 0 ? "Empty" + std::string(25, ' ')
                                          : testing::ShownHullName(TwelveHulls(), c.stored);
  EXPECT_EQ(TextAt(console.screen, c.column, c.row, 30), shown) << DumpScreen(console.screen);
}

// Two digits fill the slot prompt and three the value prompt, so "20" and "106" need no Enter
// while shorter entries do. "$A" is read as hexadecimal and stored as 10. The first and last rows
// of the file, offsets 0 and 438, are both covered.
INSTANTIATE_TEST_SUITE_P(Slots, RaceShipListWrites,
                         ::testing::Values(SlotWrite{1, "1\r", "12\r", 0, 12, 4, 9},
                                           SlotWrite{11, "20", "106", 438, 106, 38, 18},
                                           SlotWrite{kBirdMen, "5\r", "11\r", 88, 11, 4, 11},
                                           SlotWrite{kBirdMen, "05", "7\r", 88, 7, 4, 11},
                                           SlotWrite{kBirdMen, "3\r", "0\r", 84, 0, 4, 10},
                                           SlotWrite{kBirdMen, "10", "$A\r", 98, 10, 38, 13}));

TEST_F(RaceShipListTest, LabelIsTheSlotAsTyped) {
  // The second key completes the slot, leaving the script to run out at the value prompt. The
  // label keeps the leading zero, so it comes from the typed text and not from the converted
  // number.
  Edit(kBirdMen, ScriptedKeys("05"));
  EXPECT_EQ(TextAt(console.screen, 1, 22, 16), "EDITING Hull 05 ");
  EXPECT_EQ(TextAt(console.screen, 65, 23, 8), "[0-106] ");
}

TEST_F(RaceShipListTest, RefusedSlotsAndValuesChangeNothing) {
  const Bytes before = dir_.Read("truehull.dat");
  // 0 and 21 are refused at the slot prompt, 107 at the value prompt.
  EXPECT_FALSE(Edit(kBirdMen, ScriptedKeys("0\r21").Type("4").Type("\r107")));
  EXPECT_EQ(dir_.Read("truehull.dat"), before);
  EXPECT_EQ(TextAt(console.screen, 1, 22, 15), "EDITING Hull 4 ");
  EXPECT_EQ(TextAt(console.screen, 15, 23, 4), "    ") << "the value prompt starts afresh";
}

TEST_F(RaceShipListTest, EscAtTheValuePromptWritesNothingAndDrawsTheListAgain) {
  const Bytes before = dir_.Read("truehull.dat");
  ScriptedKeys keys("4\r");
  keys.Esc();
  // False shows that Esc here only leaves the value prompt: the editor goes back to the slot
  // prompt and waits there for more keys.
  EXPECT_FALSE(Edit(kBirdMen, keys));
  EXPECT_EQ(dir_.Read("truehull.dat"), before);
  EXPECT_EQ(TextAt(console.screen, 1, 22, 10), "          ") << DumpScreen(console.screen);
  EXPECT_EQ(TextAt(console.screen, 1, 7, 16), "Now Editing the ");
}

TEST_F(RaceShipListTest, EscAtTheSlotPromptEndsTheEditorWithTheFileClosed) {
  ScriptedKeys keys;
  keys.Esc();
  // True is the point of this test: the editor returned by itself, so the closed files are its own
  // doing and not the result of a script cut short.
  EXPECT_TRUE(Edit(11, keys));
  EXPECT_FALSE(HostFile.IsOpen());
  EXPECT_FALSE(SpecFile.IsOpen());
}

struct MissingCase {
  const char* what;
  // Runs after SetUp has written both files, so each case starts from a complete directory and
  // spoils one thing.
  std::function<void()> take_away;
};
void PrintTo(const MissingCase& c, std::ostream* out) {
  *out << c.what;
}

class RaceShipListMissing : public RaceShipListTest,
                            public ::testing::WithParamInterface<MissingCase> {};

TEST_P(RaceShipListMissing, ShowsTheWarningAndEndsWithNothingDrawnOrWritten) {
  GetParam().take_away();
  const bool truehull_left = dir_.Exists("truehull.dat");
  // The file is gone in the first case, so it may only be read when it still exists. An empty
  // stand-by value keeps before constant.
  const Bytes before = truehull_left ? dir_.Read("truehull.dat") : Bytes();
  // The single key answers the warning, after which the editor returns instead of going on to a
  // slot prompt.
  EXPECT_TRUE(Edit(kBirdMen, ScriptedKeys("x")));
  EXPECT_EQ(TextAt(console.screen, 1, 7, 11), "WARNING!!!!") << DumpScreen(console.screen);
  EXPECT_FALSE(HostFile.IsOpen());
  EXPECT_FALSE(SpecFile.IsOpen());
  if (truehull_left) {
    EXPECT_EQ(dir_.Read("truehull.dat"), before);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, RaceShipListMissing,
    ::testing::Values(MissingCase{"no truehull.dat", [] { fs::remove("truehull.dat"); }},
                      MissingCase{"no hullspec.dat", [] { fs::remove("hullspec.dat"); }},
                      MissingCase{"a directory named hullspec.dat",
                                  [] {
                                    // The regular file has to go first, because a directory cannot
                                    // be created under a name already in use.
                                    fs::remove("hullspec.dat");
                                    fs::create_directory("hullspec.dat");
                                  }},
                      MissingCase{"read-only truehull.dat",
                                  [] { fs::permissions("truehull.dat", fs::perms::owner_read); }}));

TEST_F(RaceShipListTest, HullFileIsOpenedAgainForEverySlotDrawn) {
  // Gone after the start: the next drawing stops at its first slot.
  WatchedKeys keys("1\r1\rx", [](const TextScreen& screen) {
    // The watcher acts on what the screen shows, so the first drawing has already succeeded when
    // the file disappears. A handle kept open from that drawing could go on reading on a POSIX
    // system; the failure therefore shows a new open.
    if (TextAt(screen, 1, 22, 9) == "NEW VALUE") fs::remove("hullspec.dat");
  });
  const RunTimeError error = FailureOf([&] { Edit(kBirdMen, keys); });
  EXPECT_EQ(error.Number(), ENOENT);
  EXPECT_EQ(error.Report(), "Runtime error 002 at open hullspec.dat byte 0.");
}

TEST_F(RaceShipListTest, AListPastTheEndOfTheFileStopsWithRunTimeError100) {
  Bytes lists = dir_.Read("truehull.dat");
  // Eleven lists of 40 bytes make 440. With 439 the last slot of race 11, at offset 438, has only
  // its first byte, and reading it runs past the end.
  lists.resize(439);
  dir_.Write("truehull.dat", lists);
  EXPECT_EQ(FailureOf([&] { Edit(11, ScriptedKeys()); }).Number(), 100);
}

}  // namespace
}  // namespace tarnwick
