// The ship editor: one record of ship.hst with its components' names, changed field by field.
#include "editors/record_editor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "console/console.h"
#include "expected_screen.h"
#include "files/game_files.h"
#include "files/run_time_error.h"
#include "game_dir.h"
#include "host_records.h"
#include "program_state.h"
#include "screen_text.h"
#include "session.h"
#include "spec_records.h"
#include "text/dos_colours.h"
#include "title_frame.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::ColoursAt;
using testing::DumpScreen;
using testing::ExpectedScreen;
using testing::GameDir;
using testing::HostFileBytes;
using testing::Padded;
using testing::PutLittleEndian;
using testing::RecordStart;
using testing::RunSession;
using testing::SpecRecords;
using testing::TextAt;
using testing::TitleFrameScreen;

using dos_colour::kGreen;
using dos_colour::kLightBlue;
using dos_colour::kLightRed;
using dos_colour::kRed;
using dos_colour::kWhite;
using dos_colour::kYellow;

// Offsets in a record run from 0 to 106; the money word at 105 fills the last two bytes.
constexpr int kShipSize = 107;
constexpr int kRecord = 500;  // the file's last record
// Padded to 20 because CraftedShips copies exactly that many bytes; 0x82 checks that a byte
// outside ASCII reaches the screen unchanged.
const std::string kShipName = Padded("Brave \x82 Kettle", 20);

// Five hundred ships; the last holds a value in every field, high bytes where only the low
// byte is shown, and bytes no field shows between them.
Bytes CraftedShips() {
  Bytes bytes = HostFileBytes(kRecord, kShipSize);
  // Field offsets count from here. In the last record, an error in the record size would have
  // added up over 499 records.
  const std::size_t s = RecordStart(kRecord, kShipSize);
  // Filler from 0xA0 to 0xAF goes in before the fields. Offsets 9 to 16, 37 to 40 and 75 to 104
  // keep it, so a write that strays there spoils the file comparison in the code tests.
  for (int i = 0; i < kShipSize; ++i) bytes[s + i] = static_cast<std::uint8_t>(0xA0 + i % 16);
  auto put = [&](int offset, std::uint32_t value, int width) {
    PutLittleEndian(bytes, s + offset, value, width);
  };
  put(0, 77, 2);  // the number as stored, not the record's
  // Low byte 9 is the race on the screen. Read as a whole word this would be 1289.
  put(2, 0x0509, 2);
  // The first letter sits lowest because the little-endian write puts the lowest byte first, so
  // the file holds A, B, 7.
  put(4, 'A' | 'B' << 8 | '7' << 16, 3);
  put(7, 7, 2);  // the warp factor
  // The engine is a single byte; read as a word together with the 0x55 after it, it would be
  // 21762.
  put(17, 2, 1);
  put(18, 0x55, 1);  // shown nowhere
  // The high byte must not show: hull 0x0103 is drawn as 3, not 259. The other words up to offset
  // 35 are built the same way, except the ammo at 29, whose 300 is shown in full.
  put(19, 0x0103, 2);
  put(21, 0x0202, 2);
  put(23, 0x0106, 2);
  put(25, 0x0104, 2);
  put(27, 0x0103, 2);
  put(29, 300, 2);
  put(31, 0x0105, 2);
  put(33, 0x0107, 2);
  put(35, 0x0104, 2);
  put(41, 1234, 2);
  // Above 32767, so a signed reading would show -25536.
  put(43, 40000, 2);
  for (int i = 0; i < 20; ++i) bytes[s + 45 + i] = static_cast<std::uint8_t>(kShipName[i]);
  // Fuel, minerals and supplies all differ, so two swapped fields cannot draw the same screen.
  put(65, 500, 2);
  put(67, 11, 2);
  put(69, 22, 2);
  put(71, 33, 2);
  put(73, 44, 2);
  put(105, 65535, 2);
  return bytes;
}

// Numbers start at 1 like the component numbers in a ship, so a name on the screen tells which
// record was read.
std::vector<std::string> Names(const std::string& kind, int count, std::size_t width) {
  std::vector<std::string> names;
  for (int k = 1; k <= count; ++k) names.push_back(Padded(kind + " " + std::to_string(k), width));
  return names;
}

// Each Put takes column, row, text and colour. Labels with their equals sign are 13 columns wide,
// so values begin in columns 14, 43 and 73, where the tests below look for them. The light red
// letters of a label spell its code: E and T in Engine Type give ET. Number, name, warp, mission
// and primary enemy have no red letters and no code on row 22.
ExpectedScreen CraftedShipScreen() {
  ExpectedScreen s = TitleFrameScreen();
  // In the order the screen is drawn, so that what is drawn later covers what it overlaps.
  s.Put(1, 7, "EDITING ships", kWhite)
      .Put(1, 9, "Ship Num   = 77", kWhite)
      .Put(1, 12, "RA", kLightRed)
      .Put(3, 12, "ce       = Robots     [9]", kWhite)
      .Put(30, 12, "FL", kLightRed)
      .Put(32, 12, "C        = AB7", kWhite)
      .Put(30, 13, "E", kLightRed)
      .Put(31, 13, "ngine ", kWhite)
      .Put(37, 13, "T", kLightRed)
      .Put(38, 13, "ype= " + Padded("Engine 2", 20), kWhite)
      .Put(1, 13, "Warp       = 7", kWhite)
      .Put(1, 10, "S", kLightRed)
      .Put(2, 10, "hip ", kWhite)
      .Put(6, 10, "T", kLightRed)
      .Put(7, 10, "ype  = 3", kWhite)
      .Put(30, 10, "Type Name  = " + Padded("Hull 3", 30), kWhite)
      .Put(30, 16, "B", kLightRed)
      .Put(31, 16, "eam ", kWhite)
      .Put(35, 16, "T", kLightRed)
      .Put(36, 16, "ype  = ", kWhite)
      .Put(43, 16, Padded("Beam 2", 20), kGreen)
      .Put(1, 16, "BE", kLightRed)
      .Put(3, 16, "ams      = ", kWhite)
      .Put(14, 16, "6", kGreen)
      .Put(60, 16, "F", kLightRed)
      .Put(61, 16, "ighter ", kWhite)
      .Put(68, 16, "B", kLightRed)
      .Put(69, 16, "ay= ", kWhite)
      .Put(73, 16, "4", kYellow)
      .Put(30, 17, "T", kLightRed)
      .Put(31, 17, "orp T", kWhite)
      .Put(36, 17, "Y", kLightRed)
      .Put(37, 17, "pe  = ", kWhite)
      .Put(43, 17, Padded("Torpedo 3", 20), kLightBlue)
      .Put(60, 17, "AM", kLightRed)
      .Put(62, 17, "mo (F\\T) = ", kWhite)
      .Put(73, 17, "300", kYellow)
      .Put(1, 17, "T", kLightRed)
      .Put(2, 17, "orp ", kWhite)
      .Put(6, 17, "T", kLightRed)
      .Put(7, 17, "ubes = ", kWhite)
      .Put(14, 17, "5", kLightBlue)
      .Put(1, 20, "Mission    = Tow", kWhite)
      .Put(30, 20, "Prim Enemy = Fascist    [4]", kWhite)
      .Put(30, 14, "CR", kLightRed)
      .Put(32, 14, "ew       = 1234", kWhite)
      .Put(1, 18, "CO", kLightRed)
      .Put(3, 18, "lonist   = 40000", kWhite)
      .Put(30, 9, "Name       = " + kShipName, kWhite)
      .Put(1, 14, "FU", kLightRed)
      .Put(3, 14, "el       = 500", kWhite)
      .Put(1, 19, "TR", kLightRed)
      .Put(3, 19, "itanium  = 11", kWhite)
      .Put(30, 19, "DU", kLightRed)
      .Put(32, 19, "ranium   = 22", kWhite)
      .Put(60, 19, "MO", kLightRed)
      .Put(62, 19, "lybdenum = 33", kWhite)
      .Put(30, 18, "SU", kLightRed)
      .Put(32, 18, "pplies   = 44", kWhite)
      .Put(60, 18, "M", kLightRed)
      .Put(61, 18, "one", kWhite)
      .Put(64, 18, "Y", kLightRed)
      .Put(65, 18, "      = 65535", kWhite)
      .Put(1, 11, "X L", kLightRed)
      .Put(4, 11, "oction  = *Not working*", kWhite)
      .Put(30, 11, "Y L", kLightRed)
      .Put(33, 11, "oction  = *Not working*", kWhite)
      .Put(1, 22, "ST,XL,YL,RA,FL,ET,FU,CR,BE,BT,FB,TT,TY,AM,CO,SU,MY,TR,DU,MO", kLightRed)
      .Put(1, 23, "Enter option.", kWhite)
      .Put(65, 23, "[Any 2 Keys]", kWhite);
  return s;
}

// Supplies the component files but no ship.hst: tests that need one write it themselves, and the
// missing-file test relies on its absence.
class ShipEditorTest : public testing::ProgramStateTest {
 protected:
  // The counts set the limits that the cases probe: hull 105 has a record, hull 106 has none.
  void SetUp() override {
    dir_.Write("ENGSPEC.DAT", SpecRecords(66, Names("Engine", 9, 20)));
    dir_.Write("HULLSPEC.DAT", SpecRecords(60, Names("Hull", 105, 30)));
    dir_.Write("BEAMSPEC.DAT", SpecRecords(36, Names("Beam", 10, 20)));
    dir_.Write("TORPSPEC.DAT", SpecRecords(38, Names("Torpedo", 10, 20)));
  }
  // Runs the editor on a record with the keys; true when it returned by itself.
  bool Edit(std::int16_t record, ScriptedKeys keys) {
    // A script that runs out while the editor still waits for a key gives false. That is how a
    // test stops at a chosen prompt to look at the screen.
    return RunSession(keys, [&] { EditShip(record); });
  }

  GameDir dir_;
};

TEST_F(ShipEditorTest, DrawsEveryFieldInItsPlaceAndColour) {
  dir_.Write("ship.hst", CraftedShips());
  EXPECT_FALSE(Edit(kRecord, ScriptedKeys()));
  EXPECT_EQ(CraftedShipScreen().Differences(console.screen), "") << DumpScreen(console.screen);
  // The prompt fills 13 columns, one blank follows, and the cursor waits in column 15.
  EXPECT_EQ(console.screen.CursorColumn(), 15);
  EXPECT_EQ(console.screen.CursorRow(), 23);
  EXPECT_FALSE(SpecFile.IsOpen());
}

// One field of the crafted ship is overwritten, then text and colours are compared from the same
// column and row, each over its own length. A colour is one hex digit per column, such as F for
// white and 4 for red; an empty colour string checks no colours.
struct ShownCase {
  const char* what;
  int offset;
  std::uint32_t value;
  int width;
  int column;
  int row;
  std::string text;
  std::string colours;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ShownCase. Without it a failing case would not be printed by its description.
void PrintTo(const ShownCase& c, std::ostream* out) {
  *out << c.what;
}

class ShipValuesShown : public ShipEditorTest, public ::testing::WithParamInterface<ShownCase> {};

// The changed value goes in before the editor starts, so this covers reading and drawing only.
// Blanks at the end of an expected text prove that nothing else is drawn behind the value.
TEST_P(ShipValuesShown, AsTheScreenNamesThem) {
  const ShownCase& c = GetParam();
  Bytes bytes = CraftedShips();
  PutLittleEndian(bytes, RecordStart(kRecord, kShipSize) + c.offset, c.value, c.width);
  dir_.Write("ship.hst", bytes);
  Edit(kRecord, ScriptedKeys());
  EXPECT_EQ(TextAt(console.screen, c.column, c.row, static_cast<int>(c.text.size())), c.text)
      << c.what << "\n"
      << DumpScreen(console.screen);
  EXPECT_EQ(ColoursAt(console.screen, c.column, c.row, static_cast<int>(c.colours.size())),
            c.colours)
      << c.what;
}

// Number 0 shows None in the colour of its field, while a number past the file shows (unknown) in
// white. The last two cases fix the sign of a word: 0xFFFF as warp is -1, but 40000 as money stays
// 40000 and not -25536.
INSTANTIATE_TEST_SUITE_P(
    Fields, ShipValuesShown,
    ::testing::Values(
        ShownCase{"hull 0", 19, 0, 2, 14, 10, "0 ", "F"},
        ShownCase{"hull 0 has no name", 19, 0, 2, 43, 10, "None  ", "4444"},
        ShownCase{"engine 0", 17, 0, 1, 43, 13, "None ", "4444"},
        ShownCase{"beam 0", 21, 0, 2, 43, 16, "None ", "2222"},
        ShownCase{"torpedo 0", 27, 0, 2, 43, 17, "None ", "9999"},
        ShownCase{"race 0", 2, 0, 2, 14, 12, "None ", "4444"},
        ShownCase{"primary enemy 0", 35, 0, 2, 43, 20, "None ", "4444"},
        ShownCase{"a mission past the table shows nothing", 33, 16, 2, 14, 20, "    ", ""},
        ShownCase{"hull 106 is past the file's 105", 19, 106, 2, 43, 10, Padded("(unknown)", 30),
                  std::string(30, 'F')},
        ShownCase{"the warp factor is a signed word", 7, 0xFFFF, 2, 14, 13, "-1 ", "FF"},
        ShownCase{"the money word is unsigned", 105, 40000, 2, 73, 18, "40000", "FFFFF"}));

TEST_F(ShipEditorTest, TheComponentFilesAreFoundWhateverTheirCase) {
  dir_.Write("ship.hst", CraftedShips());
  // Bare names work because the game directory is also the current one. On a case-sensitive file
  // system the upper-case names no longer exist after this.
  std::filesystem::rename("ENGSPEC.DAT", "engspec.dat");
  std::filesystem::rename("HULLSPEC.DAT", "HullSpec.Dat");
  Edit(kRecord, ScriptedKeys());
  EXPECT_EQ(TextAt(console.screen, 43, 13, 8), "Engine 2");
  EXPECT_EQ(TextAt(console.screen, 43, 10, 6), "Hull 3");
}

// Keys hold a two-letter code and its value. A value that fills its prompt ends by itself, as in
// ST106; a shorter one needs Enter, as in CR7.
struct CodeCase {
  std::string keys;  // the code and the value, up to the value's end
  int offset;
  int width;
  std::uint32_t stored;
};

void PrintTo(const CodeCase& c, std::ostream* out) {
  *out << c.keys;
}

class ShipCodes : public ShipEditorTest, public ::testing::WithParamInterface<CodeCase> {};

// The comparison takes in the whole file, so a change to another ship, to a neighbouring field or
// to the filler between fields fails too.
TEST_P(ShipCodes, WriteExactlyTheirField) {
  const CodeCase& c = GetParam();
  const Bytes before = CraftedShips();
  dir_.Write("ship.hst", before);
  // The x answers the pause after the new value. The editor then draws the record again and waits
  // for a code, hence false.
  EXPECT_FALSE(Edit(kRecord, ScriptedKeys(c.keys).Type("x")));
  Bytes expected = before;
  PutLittleEndian(expected, RecordStart(kRecord, kShipSize) + c.offset, c.stored, c.width);
  EXPECT_EQ(dir_.Read("ship.hst"), expected) << c.keys;
  EXPECT_EQ(TextAt(console.screen, 1, 7, 13), "EDITING ships") << "drawn again afterwards";
}

// A number replaces the whole word: ST106 turns 0x0103 into 106 and clears the old high byte. ET
// writes one byte, so the 0x55 behind it stays. The race takes one key, with b for 11. FC letters
// are stored in capitals, q as Q, and st5 shows that the code may be typed in small letters.
INSTANTIATE_TEST_SUITE_P(
    AllCodes, ShipCodes,
    ::testing::Values(
        CodeCase{"ST106", 19, 2, 106}, CodeCase{"RAb", 2, 2, 11},
        CodeCase{"FLq7!", 4, 3, 'Q' | '7' << 8 | '!' << 16}, CodeCase{"ET5", 17, 1, 5},
        CodeCase{"FU32767", 65, 2, 32767}, CodeCase{"CR7\r", 41, 2, 7}, CodeCase{"BE10", 23, 2, 10},
        CodeCase{"BT0\r", 21, 2, 0}, CodeCase{"FB3\r", 25, 2, 3}, CodeCase{"TT9\r", 31, 2, 9},
        CodeCase{"TY10", 27, 2, 10}, CodeCase{"AM5\r", 29, 2, 5}, CodeCase{"CO12345", 43, 2, 12345},
        CodeCase{"SU0\r", 73, 2, 0}, CodeCase{"MY99\r", 105, 2, 99}, CodeCase{"TR1\r", 67, 2, 1},
        CodeCase{"DU2\r", 69, 2, 2}, CodeCase{"MO3\r", 71, 2, 3}, CodeCase{"st5\r", 19, 2, 5}));

// Both edits run in one session, so the second starts from the redrawn screen. The number and the
// name looked up from it must both follow the change.
TEST_F(ShipEditorTest, AChangeIsShownAfterTheRedraw) {
  dir_.Write("ship.hst", CraftedShips());
  Edit(kRecord, ScriptedKeys("ST7\r").Type("x").Type("ET9").Type("x"));
  EXPECT_EQ(TextAt(console.screen, 14, 10, 2), "7 ");
  EXPECT_EQ(TextAt(console.screen, 43, 10, 6), "Hull 7");
  EXPECT_EQ(TextAt(console.screen, 43, 13, 8), "Engine 9");
}

// Each script ends at a different point of an edit, leaving that prompt on the screen to be read.
TEST_F(ShipEditorTest, TheValuePromptAndItsConfirmation) {
  dir_.Write("ship.hst", CraftedShips());
  Edit(kRecord, ScriptedKeys("AM"));
  EXPECT_EQ(TextAt(console.screen, 1, 22, 41), "EDITING AMmo (No. of Fighters or Torps)  ");
  // EDITING and its blank take 8 columns, so the code starts in column 9: two letters in light
  // red, the rest in white.
  EXPECT_EQ(ColoursAt(console.screen, 9, 22, 4), "CCFF");
  EXPECT_EQ(TextAt(console.screen, 65, 23, 8), "[0-999] ");
  Edit(kRecord, ScriptedKeys("ET"));
  // The sixth column must be blank; the 2 of [Any 2 Keys] stood there before.
  EXPECT_EQ(TextAt(console.screen, 65, 23, 6), "[0-9] ") << "one key, 0 to 9";
  Edit(kRecord, ScriptedKeys("FU"));
  // The legend names a wider range than is accepted: an entry above 32767 is refused.
  EXPECT_EQ(TextAt(console.screen, 65, 23, 11), "[0-99,999] ") << "the legend stays as it was";
  Edit(kRecord, ScriptedKeys("FU5\r"));
  EXPECT_EQ(TextAt(console.screen, 1, 22, 12), "NEW VALUE 5 ");
}

// The game's words are signed: 32,768 would read back as a negative amount.
TEST_F(ShipEditorTest, FiveDigitEntriesAboveTheSignedWordAreRefused) {
  const Bytes before = CraftedShips();
  dir_.Write("ship.hst", before);
  // Five digits end the entry without Enter. The check has to come before the value is cut to 16
  // bits: 70000 would become 4464 and look valid.
  for (const std::string typed : {"32768", "70000", "99999"}) {
    EXPECT_FALSE(Edit(kRecord, ScriptedKeys("MY" + typed)));
    EXPECT_EQ(dir_.Read("ship.hst"), before) << typed;
    EXPECT_EQ(TextAt(console.screen, 1, 22, 14), "EDITING MYney ") << typed;
    // The seven blanks cover columns 14 to 20, where refused digits would otherwise still stand.
    EXPECT_EQ(TextAt(console.screen, 1, 23, 20), "Enter option.       ")
        << typed << " starts the prompt afresh\n"
        << DumpScreen(console.screen);
  }
  // The code is typed once; after each refusal the same value prompt takes the next number, until
  // 32767, the largest signed word, is stored.
  EXPECT_FALSE(Edit(kRecord, ScriptedKeys("MY32768").Type("70000").Type("32767").Type("x")));
  EXPECT_EQ(
      testing::ReadLittleEndian(dir_.Read("ship.hst"), RecordStart(kRecord, kShipSize) + 105, 2),
      32767u);
}

// All entries go into one session, so each of them must leave a code prompt that still takes the
// next.
TEST_F(ShipEditorTest, CodesThatMatchNothingChangeNothing) {
  const Bytes before = CraftedShips();
  dir_.Write("ship.hst", before);
  // 12 is refused at the prompt; XL, YL, a single letter and an unknown pair match nothing.
  EXPECT_FALSE(Edit(kRecord, ScriptedKeys("XLYL12R\rZZ")));
  EXPECT_EQ(dir_.Read("ship.hst"), before);
  EXPECT_EQ(TextAt(console.screen, 1, 7, 13), "EDITING ships");
  // The three blanks show that the last pair typed, at columns 15 and 16, was wiped.
  EXPECT_EQ(TextAt(console.screen, 1, 23, 16), "Enter option.   ");
}

TEST_F(ShipEditorTest, EscOrMinusOneAtTheCodePromptEndsTheEditor) {
  const Bytes before = CraftedShips();
  dir_.Write("ship.hst", before);
  EXPECT_TRUE(Edit(kRecord, ScriptedKeys().Esc()));
  EXPECT_FALSE(HostFile.IsOpen());
  // The two characters fill the two-key prompt, so no Enter is needed.
  EXPECT_TRUE(Edit(kRecord, ScriptedKeys("-1")));
  // Here Esc gives up the value and the editor goes on waiting for a code, hence false.
  EXPECT_FALSE(Edit(kRecord, ScriptedKeys("CR").Esc())) << "Esc at the value prompt only";
  EXPECT_EQ(dir_.Read("ship.hst"), before);
}

// The crafted ship is the file's last record, so dropping one byte takes the high half of its
// money word.
TEST_F(ShipEditorTest, ARecordCutShortStopsWithRunTimeError100) {
  Bytes bytes = CraftedShips();
  bytes.pop_back();  // every byte of a ship is read, its last one too
  dir_.Write("ship.hst", bytes);
  try {
    Edit(kRecord, ScriptedKeys());
    // Without this the test would pass when no error is thrown at all.
    ADD_FAILURE() << "drawn without its last byte";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.Number(), 100);
  }
}

// The x dismisses the warning, after which the editor returns without asking for a code.
TEST_F(ShipEditorTest, AMissingShipFileShowsTheWarningAndEndsTheEditor) {
  EXPECT_TRUE(Edit(1, ScriptedKeys("x")));
  EXPECT_EQ(TextAt(console.screen, 1, 7, 11), "WARNING!!!!");
  // Trying to open the file must not create an empty one.
  EXPECT_FALSE(dir_.Exists("ship.hst"));
}

}  // namespace
}  // namespace tarnwick
