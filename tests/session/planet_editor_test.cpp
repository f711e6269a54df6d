// The planet editor: one record of pdata.hst on one screen, changed field by field.
#include "editors/record_editor.h"

#include <gtest/gtest.h>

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
using testing::PutLittleEndian;
using testing::RecordStart;
using testing::RunSession;
using testing::TextAt;
using testing::TitleFrameScreen;

// Checks the planet editor by building pdata.hst byte by byte, running EditPlanet on scripted
// keys, and comparing the console cells and the file afterwards. CraftedPlanets gives the seventh
// planet a recognisable value in its fields, and CraftedPlanetScreen is the matching picture, so
// the two must be changed together. Edit returns false when the keys run out while the editor
// still waits, which leaves the drawn screen for inspection, and true when the editor returned by
// itself. The tables alter one field at a time, for display through PlanetValuesShown and for
// writing through PlanetCodes.
constexpr int kPlanetSize = 85;
using dos_colour::kGreen;
using dos_colour::kLightBlue;
using dos_colour::kLightGreen;
using dos_colour::kLightRed;
using dos_colour::kRed;
using dos_colour::kWhite;
using dos_colour::kYellow;

// Seven planets; the seventh holds a value in every field.
Bytes CraftedPlanets() {
  Bytes bytes = HostFileBytes(7, kPlanetSize);
  // Offset 2 holds the planet's own number, which the screen shows in place of the record number
  // asked for.
  for (int record = 1; record <= 7; ++record) {
    PutLittleEndian(bytes, RecordStart(record, kPlanetSize) + 2, record, 2);
  }
  const std::size_t p = RecordStart(7, kPlanetSize);
  auto put = [&](int offset, std::uint32_t value, int width) {
    PutLittleEndian(bytes, p + offset, value, width);
  };
  // The low byte 3 selects the race. The 0x44 above it also lets the RA code prove that it writes
  // both bytes.
  put(0, 0x4403, 2);  // Bird Men; the high byte is not shown
  // Shifts bind tighter than the or, so the three characters lie in the file in reading order: A,
  // 0x82, Z.
  put(4, 'A' | 0x82 << 8 | 'Z' << 16, 3);
  put(7, 123, 2);
  put(9, 45, 2);
  put(11, 678, 2);
  put(13, 0x99000000 | 1234, 4);  // the fourth byte is not shown
  // Three bytes are read as a signed number: 0xFF in the third counts as -1 * 65536, and the low
  // 0x0010 adds 16.
  put(17, 0x00FF0010, 4);         // a third byte of 255 reads as negative: -65520
  put(21, 70000, 4);
  put(25, 0, 4);
  put(29, 5000, 4);
  put(33, 321, 4);
  put(37, 99999, 4);
  put(41, 11, 4);
  put(45, 22, 4);
  put(49, 33, 4);
  put(53, 44, 4);
  // The density shows as 55, so the 1 in the high byte must be ignored.
  put(57, 0x0100 | 55, 2);
  put(59, 66, 2);
  put(61, 77, 2);
  put(63, 88, 2);
  put(65, 7, 2);       // colonists' tax rate
  put(67, 12, 2);      // natives' tax rate
  // As a signed 16-bit number 0xFFF6 is 65526 - 65536 = -10.
  put(69, 0xFFF6, 2);  // colonists' happiness -10
  put(71, 95, 2);
  put(73, 6, 2);
  put(75, 25000, 4);
  put(79, 5, 2);
  put(81, 30, 1);  // stored temperature: shows 70
  // These bytes at offsets 82 to 84 fill the record's end and appear nowhere on the screen.
  put(82, 0xABCDEF, 3);
  return bytes;
}

ExpectedScreen CraftedPlanetScreen() {
  ExpectedScreen s = TitleFrameScreen();
  // The light red letters spell the codes to type, which is why a label can be split in the
  // middle: P and T in "Planet Temp" stand for PT.
  s.Put(1, 7, "EDITING planets", kWhite)
      .Put(1, 9, "Planet     = 7", kWhite)
      .Put(30, 9, "RA", kLightRed)
      .Put(32, 9, "ce       = Bird Men   [3]", kWhite)
      .Put(60, 9, "FL", kLightRed)
      .Put(62, 9, "C        = A\x82Z", kWhite)
      .Put(1, 10, "MI", kLightRed)
      .Put(3, 10, "nes      = 123", kWhite)
      .Put(30, 10, "FA", kLightRed)
      .Put(32, 10, "ctories  = 45", kWhite)
      .Put(60, 10, "DE", kLightRed)
      .Put(62, 10, "fence    = 678", kWhite)
      .Put(1, 11, "SU", kLightRed)
      .Put(3, 11, "pplies   = 321", kWhite)
      .Put(30, 11, "MO", kLightRed)
      .Put(32, 11, "ney      = 99999", kWhite)
      .Put(60, 11, "P", kLightRed)
      .Put(61, 11, "lanet ", kWhite)
      .Put(67, 11, "T", kLightRed)
      .Put(68, 11, "emp= 70", kWhite);
  const char* taxes[] = {"7", "12"};
  const char* happiness[] = {"-10", "95"};
  // The first letter of a code comes from the row and the second from the column: C or N at the
  // left edge, then C, T or H, as in CT and NH.
  for (int i = 0; i < 2; ++i) {
    const int row = 13 + i;
    s.Put(21, row, "C", kLightRed)
        .Put(22, row, "lans,   ", kWhite)
        .Put(30, row, "T", kLightRed)
        .Put(31, row, "axrate    = ", kWhite)
        .Put(43, row, taxes[i], kWhite)
        .Put(50, row, "H", kLightRed)
        .Put(51, row, "appyness  = ", kWhite)
        .Put(63, row, happiness[i], kWhite)
        .Put(68, row, "= ", kWhite);
  }
  // The O is the red letter here because the government's code is NO. The words at column 70
  // follow from the happiness values: -10 gives Fighting and 95 gives Happy.
  s.Put(1, 13, "C", kLightRed)
      .Put(2, 13, "olonist   = 5000", kWhite)
      .Put(70, 13, "Fighting", kRed)
      .Put(1, 14, "N", kLightRed)
      .Put(2, 14, "atives    = 25000", kWhite)
      .Put(70, 14, "Happy", kGreen)
      .Put(1, 15, "G", kWhite)
      .Put(2, 15, "O", kLightRed)
      .Put(3, 15, "verment  = Monarchy        [6]", kWhite)
      .Put(40, 15, "R", kLightRed)
      .Put(41, 15, "ace   = ", kWhite)
      .Put(49, 15, "Amorphous       [5]", kRed);
  const char* minerals[] = {"eutronium = ", "ritanium  = ", "uranium   = ", "olybdenum = "};
  const char* surface[] = {"1234", "-65520", "70000", "0"};
  const char* ground[] = {"11", "22", "33", "44"};
  const char* density[] = {"55", "66", "77", "88"};
  // The same scheme gives the mineral codes: row letter N, T, D or M with column letter S, G or D.
  // NS is therefore the first mineral's surface amount and MD the last one's density.
  for (int i = 0; i < 4; ++i) {
    const int row = 17 + i;
    s.Put(1, row, std::string(1, "NTDM"[i]), kLightRed)
        .Put(2, row, minerals[i], kWhite)
        .Put(14, row, surface[i], kYellow)
        .Put(21, row, "S", kLightRed)
        .Put(22, row, "urface,            = ", kYellow)
        .Put(43, row, ground[i], kLightGreen)
        .Put(52, row, "G", kLightRed)
        .Put(53, row, "round, ", kLightGreen)
        .Put(60, row, "D", kLightRed)
        .Put(61, row, "ensity    = ", kLightBlue)
        .Put(73, row, density[i], kLightBlue);
  }
  // 27 codes and 26 commas take exactly 80 columns. MD is a 28th code that works without being
  // listed.
  s.Put(1, 22, "RA,FL,MI,FA,DE,SU,MO,PT,CC,CT,CH,NC,NT,NH,NO,NR,NS,NG,ND,TS,TG,TD,DS,DG,DD,MS,MG",
        kLightRed)
      .Put(1, 23, "Enter option.", kWhite)
      .Put(65, 23, "[Any 2 Keys]", kWhite);
  return s;
}

class PlanetEditorTest : public testing::ProgramStateTest {
 protected:
  // Runs the editor on planet number with the keys; true when it returned by itself.
  bool Edit(std::int16_t number, ScriptedKeys keys) {
    return RunSession(keys, [&] { EditPlanet(number); });
  }

  GameDir dir_;
};

TEST_F(PlanetEditorTest, DrawsEveryFieldInItsPlaceAndColour) {
  dir_.Write("pdata.hst", CraftedPlanets());
  EXPECT_FALSE(Edit(7, ScriptedKeys()));
  EXPECT_EQ(CraftedPlanetScreen().Differences(console.screen), "") << DumpScreen(console.screen);
  // The prompt's 13 characters end in column 13, so a cursor at 15 shows that one blank follows
  // them.
  EXPECT_EQ(console.screen.CursorColumn(), 15);
  EXPECT_EQ(console.screen.CursorRow(), 23);
}

struct ShownCase {
  const char* what;
  int offset;
  std::uint32_t value;
  int width;
  int column;
  int row;
  std::string text;
  // May be shorter than the text, or empty, where the colour of the remaining cells is not
  // compared.
  std::string colours;
};

class PlanetValuesShown : public PlanetEditorTest,
                          public ::testing::WithParamInterface<ShownCase> {};

TEST_P(PlanetValuesShown, AsTheGameMeansThem) {
  const ShownCase& c = GetParam();
  Bytes bytes = CraftedPlanets();
  // The value is patched over the crafted planet, so the other fields keep their known values.
  PutLittleEndian(bytes, RecordStart(7, kPlanetSize) + c.offset, c.value, c.width);
  dir_.Write("pdata.hst", bytes);
  Edit(7, ScriptedKeys());
  EXPECT_EQ(TextAt(console.screen, c.column, c.row, static_cast<int>(c.text.size())), c.text)
      << c.what << "\n"
      << DumpScreen(console.screen);
  EXPECT_EQ(ColoursAt(console.screen, c.column, c.row, static_cast<int>(c.colours.size())),
            c.colours)
      << c.what;
}

// Several cases sit on either side of a limit: 0xFED4 is -300 and still has a word, 0xFED3 is -301
// and has none; 90 is Happy and 89 Calm. Trailing blanks in a text prove that nothing else is
// printed there. A third byte of 128 counts as -128, and -128 * 65536 = -8388608.
INSTANTIATE_TEST_SUITE_P(
    Fields, PlanetValuesShown,
    ::testing::Values(ShownCase{"temperature byte 0", 81, 0, 1, 73, 11, "100", "FFF"},
                      ShownCase{"temperature byte 100", 81, 100, 1, 73, 11, "0 ", "F"},
                      ShownCase{"temperature byte 150", 81, 150, 1, 73, 11, "-50", "FFF"},
                      ShownCase{"race 0", 0, 0, 2, 43, 9, "None ", "4444"},
                      ShownCase{"race 12 shows nothing", 0, 12, 2, 43, 9, "          ", ""},
                      ShownCase{"native race 10 shows nothing", 79, 10, 2, 49, 15, "         ", ""},
                      ShownCase{"natives of none", 79, 0, 2, 49, 15, "None ", "4444"},
                      ShownCase{"bovinoid natives", 79, 2, 2, 49, 15, "Bovinoid        [2]",
                                std::string(19, '2')},
                      ShownCase{"government 10 shows nothing", 73, 10, 2, 14, 15, "        ", ""},
                      ShownCase{"happiness -300 still fights", 69, 0xFED4, 2, 63, 13,
                                "-300 = Fighting", "FFFFFFF44444444"},
                      ShownCase{"happiness -301 has no word", 69, 0xFED3, 2, 63, 13,
                                "-301 =          ", ""},
                      ShownCase{"happiness 90", 71, 90, 2, 63, 14, "90   = Happy", "FFFFFFF22222"},
                      ShownCase{"happiness 89", 71, 89, 2, 70, 14, "Calm", "EEEE"},
                      ShownCase{"happiness 50", 71, 50, 2, 70, 14, "Unhappy", "EEEEEEE"},
                      ShownCase{"happiness 49", 71, 49, 2, 70, 14, "Angry", "44444"},
                      ShownCase{"happiness 20", 71, 20, 2, 70, 14, "Rioting", "4444444"},
                      ShownCase{"ground mineral third byte 128", 41, 0x00800000, 4, 43, 17,
                                "-8388608", "AAAAAAAA"},
                      ShownCase{"planet number as stored", 2, 499, 2, 14, 9, "499", "FFF"}));

struct FriendlyCodeCase {
  const char* what;
  std::uint32_t bytes;
  int column;
  int row;
  std::string text;
  int bells;
};

class FriendlyCodeShown : public PlanetEditorTest,
                          public ::testing::WithParamInterface<FriendlyCodeCase> {};

TEST_P(FriendlyCodeShown, ControlBytesActAsTheConsoleMakesThem) {
  const FriendlyCodeCase& c = GetParam();
  Bytes bytes = CraftedPlanets();
  PutLittleEndian(bytes, RecordStart(7, kPlanetSize) + 4, c.bytes, 3);
  // In the line feed case the B lands in column 74 of the row below, beside the defence value in
  // column 73. The crafted 678 would take that cell as well, while a single 0 leaves "0B" to be
  // seen.
  PutLittleEndian(bytes, RecordStart(7, kPlanetSize) + 11, 0, 2);  // defence 0: one digit
  dir_.Write("pdata.hst", bytes);
  Edit(7, ScriptedKeys());
  EXPECT_EQ(TextAt(console.screen, c.column, c.row, static_cast<int>(c.text.size())), c.text)
      << c.what << "\n"
      << DumpScreen(console.screen);
  EXPECT_EQ(console.screen.BellCount(), c.bells) << c.what;
}

// Backspace returns to column 73, so B replaces A. Carriage return goes to column 1 of the same
// row, so B replaces the P of Planet.
INSTANTIATE_TEST_SUITE_P(
    Bytes, FriendlyCodeShown,
    ::testing::Values(FriendlyCodeCase{"bell", 'A' | 7 << 8 | 'B' << 16, 73, 9, "AB ", 1},
                      FriendlyCodeCase{"backspace", 'A' | 8 << 8 | 'B' << 16, 73, 9, "B  ", 0},
                      FriendlyCodeCase{"line feed", 'A' | 10 << 8 | 'B' << 16, 73, 10, "0B", 0},
                      FriendlyCodeCase{"carriage return", 'A' | 13 << 8 | 'B' << 16, 1, 9, "Blanet",
                                       0},
                      FriendlyCodeCase{"escape and zero show as glyphs", 27 | 0 << 8 | 0xDB << 16,
                                       73, 9, std::string("\x1b\x00\xdb", 3), 0}));

TEST_F(PlanetEditorTest, EscOrMinusOneAtTheCodePromptEndsTheEditor) {
  const Bytes before = CraftedPlanets();
  dir_.Write("pdata.hst", before);
  EXPECT_TRUE(Edit(7, ScriptedKeys().Esc()));
  EXPECT_FALSE(HostFile.IsOpen());
  // The two characters complete a two-key code, so no Enter is needed.
  EXPECT_TRUE(Edit(7, ScriptedKeys("-1")));
  EXPECT_EQ(dir_.Read("pdata.hst"), before);
}

TEST_F(PlanetEditorTest, CodesThatMatchNothingChangeNothing) {
  const Bytes before = CraftedPlanets();
  dir_.Write("pdata.hst", before);
  // 12 is refused at the prompt; R with Enter and ZZ match no field.
  EXPECT_FALSE(Edit(7, ScriptedKeys("12R\rZZxl")));
  // The session also ends with the editor still waiting, so a wrong code neither writes nor closes
  // the screen.
  EXPECT_EQ(dir_.Read("pdata.hst"), before);
  EXPECT_EQ(TextAt(console.screen, 1, 7, 15), "EDITING planets");
  EXPECT_EQ(TextAt(console.screen, 1, 23, 16), "Enter option.   ");
}

TEST_F(PlanetEditorTest, EscAtTheValuePromptWritesNothingAndRedraws) {
  const Bytes before = CraftedPlanets();
  dir_.Write("pdata.hst", before);
  EXPECT_FALSE(Edit(7, ScriptedKeys("MI").Esc()));
  EXPECT_EQ(dir_.Read("pdata.hst"), before);
  EXPECT_EQ(TextAt(console.screen, 1, 22, 10), "RA,FL,MI,F") << "the planet is drawn again";
}

TEST_F(PlanetEditorTest, ChangeIsShownAfterTheRedraw) {
  dir_.Write("pdata.hst", CraftedPlanets());
  // The x is the key awaited after an entry is stored; the planet is drawn again once it is taken.
  EXPECT_FALSE(Edit(7, ScriptedKeys("PT70\r").Type("x")));
  EXPECT_EQ(dir_.Read("pdata.hst").at(RecordStart(7, kPlanetSize) + 81), 30);
  EXPECT_EQ(TextAt(console.screen, 73, 11, 3), "70 ");
  EXPECT_FALSE(Edit(7, ScriptedKeys("MD42\r").Type("x")));
  EXPECT_EQ(TextAt(console.screen, 73, 20, 3), "42 ") << "MD works though it is past row 22";
}

TEST_F(PlanetEditorTest, ColonistTaxRateIsWrittenWhereItIsShown) {
  dir_.Write("pdata.hst", CraftedPlanets());
  // If the first x were not taken by that wait, it would become the first letter of the next code
  // and NT would not be read.
  Edit(7, ScriptedKeys("CT55\r").Type("x").Type("NT66\r").Type("x"));
  const Bytes after = dir_.Read("pdata.hst");
  EXPECT_EQ(after.at(RecordStart(7, kPlanetSize) + 65), 55);
  EXPECT_EQ(after.at(RecordStart(7, kPlanetSize) + 67), 66);
  EXPECT_EQ(TextAt(console.screen, 43, 13, 2), "55");
  EXPECT_EQ(TextAt(console.screen, 43, 14, 2), "66");
}

struct CodeCase {
  std::string code;
  // A value that fills its field ends by itself, as 999 does for MI; a shorter one needs Enter.
  std::string typed;  // the keys after the code, up to the value's end
  int offset;
  int width;
  std::uint32_t stored;
};

class PlanetCodes : public PlanetEditorTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(PlanetCodes, WriteExactlyTheirField) {
  const CodeCase& c = GetParam();
  const Bytes before = CraftedPlanets();
  dir_.Write("pdata.hst", before);
  EXPECT_FALSE(Edit(7, ScriptedKeys(c.code + c.typed).Type("x")));
  // The whole file is compared, so a write that spilled into a neighbouring field or another
  // planet fails as surely as a missing one.
  Bytes expected = before;
  PutLittleEndian(expected, RecordStart(7, kPlanetSize) + c.offset, c.stored, c.width);
  EXPECT_EQ(dir_.Read("pdata.hst"), expected) << c.code;
  EXPECT_EQ(TextAt(console.screen, 1, 7, 15), "EDITING planets") << "drawn again afterwards";
}

// The stored value can differ from the keys: b is race 11, q becomes Q, and temperature 0 is
// stored as 100. Fields are written at full width, so NS with 5 also clears the 0x99 in its fourth
// byte. The lower-case ch must act as CH does.
INSTANTIATE_TEST_SUITE_P(
    AllCodes, PlanetCodes,
    ::testing::Values(CodeCase{"RA", "b", 0, 2, 11},
                      CodeCase{"FL", "q7!", 4, 3, 'Q' | '7' << 8 | '!' << 16},
                      CodeCase{"MI", "999", 7, 2, 999}, CodeCase{"FA", "12\r", 9, 2, 12},
                      CodeCase{"DE", "0\r", 11, 2, 0}, CodeCase{"SU", "99999", 33, 4, 99999},
                      CodeCase{"MO", "7\r", 37, 4, 7}, CodeCase{"PT", "0\r", 81, 1, 100},
                      CodeCase{"CC", "100000", 29, 4, 100000}, CodeCase{"CT", "100", 65, 2, 100},
                      CodeCase{"CH", "50\r", 69, 2, 50}, CodeCase{"NC", "250000", 75, 4, 250000},
                      CodeCase{"NT", "3\r", 67, 2, 3}, CodeCase{"NH", "100", 71, 2, 100},
                      CodeCase{"NO", "9", 73, 2, 9}, CodeCase{"NR", "0", 79, 2, 0},
                      CodeCase{"NS", "5\r", 13, 4, 5}, CodeCase{"NG", "65536", 41, 4, 65536},
                      CodeCase{"ND", "1\r", 57, 2, 1}, CodeCase{"TS", "2\r", 17, 4, 2},
                      CodeCase{"TG", "3\r", 45, 4, 3}, CodeCase{"TD", "4\r", 59, 2, 4},
                      CodeCase{"DS", "5\r", 21, 4, 5}, CodeCase{"DG", "6\r", 49, 4, 6},
                      CodeCase{"DD", "7\r", 61, 2, 7}, CodeCase{"MS", "8\r", 25, 4, 8},
                      CodeCase{"MG", "9\r", 53, 4, 9}, CodeCase{"MD", "10\r", 63, 2, 10},
                      CodeCase{"ch", "50\r", 69, 2, 50}));

TEST_F(PlanetEditorTest, MissingFileShowsTheWarningAndEndsTheEditor) {
  // The x dismisses the warning, after which the editor returns by itself.
  EXPECT_TRUE(Edit(1, ScriptedKeys("x")));
  EXPECT_EQ(TextAt(console.screen, 1, 7, 11), "WARNING!!!!");
  EXPECT_FALSE(dir_.Exists("pdata.hst"));
}

TEST_F(PlanetEditorTest, FileNameIsFoundIgnoringCase) {
  dir_.Write("PDATA.HST", CraftedPlanets());
  Edit(7, ScriptedKeys());
  EXPECT_EQ(TextAt(console.screen, 1, 9, 14), "Planet     = 7");
}

TEST_F(PlanetEditorTest, TheLastThreeBytesOfARecordAreNeverRead) {
  Bytes bytes = CraftedPlanets();
  // Without offsets 82 to 84 of the last planet the screen must still be complete, so reading has
  // to stop after the temperature at offset 81.
  bytes.resize(bytes.size() - 3);
  dir_.Write("pdata.hst", bytes);
  EXPECT_FALSE(Edit(7, ScriptedKeys()));
  EXPECT_EQ(CraftedPlanetScreen().Differences(console.screen), "") << DumpScreen(console.screen);
}

TEST_F(PlanetEditorTest, RecordBeyondTheEndStopsWithRunTimeError100) {
  Bytes bytes = CraftedPlanets();
  // 75 bytes of the seventh planet remain, so the natives' count at offset 75 is the first field
  // out of reach. Planets 8 and 500 start beyond the end altogether.
  bytes.resize(bytes.size() - 10);  // the seventh planet is cut short
  dir_.Write("pdata.hst", bytes);
  for (std::int16_t planet : {7, 8, 500}) {
    try {
      Edit(planet, ScriptedKeys());
      ADD_FAILURE() << "planet " << planet << " was drawn";
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.Number(), 100) << planet;
      // Searching backwards from position 0 can match at the start alone, so this asks whether the
      // message begins with the text.
      EXPECT_EQ(std::string(error.what()).rfind("Runtime error 100 at ", 0), 0u) << error.what();
    }
    // The exception leaves the editor before its normal end, so the file is closed here for the
    // next planet to start afresh.
    HostFile.Close();
  }
}

}  // namespace
}  // namespace tarnwick
