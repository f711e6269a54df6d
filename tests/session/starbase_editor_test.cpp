// The starbase editor: one record of bdata.hst with its tech levels and storage, changed
// field by field and slot by slot.
#include "editors/record_editor.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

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

using dos_colour::kGreen;
using dos_colour::kLightBlue;
using dos_colour::kLightGrey;
using dos_colour::kLightRed;
using dos_colour::kRed;
using dos_colour::kWhite;
using dos_colour::kYellow;

constexpr int kBaseSize = 156;
constexpr int kRecord = 4;

// Storage of slot k: engines 100 + k, hulls 20 + k, beams 40 + k, tubes 60 + k,
// torpedoes 200 + k.
Bytes CraftedStarbases() {
  Bytes bytes = HostFileBytes(6, kBaseSize);
  const std::size_t s = RecordStart(kRecord, kBaseSize);
  // The whole record is filled with B0 to BF in turn first, so a byte no later put covers has a
  // known value and a stray write to it shows. Offsets 136 to 139 and everything from 142 on keep
  // the filler.
  for (int i = 0; i < kBaseSize; ++i) bytes[s + i] = static_cast<std::uint8_t>(0xB0 + i % 16);
  auto put = [&](int offset, std::uint32_t value) { PutLittleEndian(bytes, s + offset, value, 2); };
  put(0, 901);  // the number as stored, not the record's
  // The high byte is 1 here and in the damage, tech and orders words, while the screen goes by the
  // low byte alone: race 2 and not 258, damage 51 for 0x0133.
  put(2, 0x0102);
  put(4, 300);
  put(6, 0x0133);
  put(8, 0x0107);
  put(10, 0x0108);
  put(12, 0x0109);
  put(14, 0x010A);
  // The five stores follow one another without a gap: engines at 16 to 32, hulls at 34 to 72,
  // beams at 74 to 92, tubes at 94 to 112, torpedoes at 114 to 132. Their values do not overlap,
  // so a slot read from the wrong store shows a wrong number.
  for (int k = 1; k <= 9; ++k) put(14 + 2 * k, 100 + k);
  for (int k = 1; k <= 20; ++k) put(32 + 2 * k, 20 + k);
  for (int k = 1; k <= 10; ++k) {
    put(72 + 2 * k, 40 + k);
    put(92 + 2 * k, 60 + k);
    put(112 + 2 * k, 200 + k);
  }
  put(134, 77);
  put(140, 0x0103);
  return bytes;
}

// The screen the crafted record must give, laid over the title frame. Labels are put in pieces
// because the letters that make up a code are light red inside a label of another colour, as FI in
// Fighters.
ExpectedScreen CraftedStarbaseScreen() {
  ExpectedScreen s = TitleFrameScreen();
  s.Put(1, 7, "EDITING starbases", kWhite)
      .Put(1, 9, "Starbase   = 901", kWhite)
      .Put(30, 9, "RA", kLightRed)
      .Put(32, 9, "ce       = Lizards    [2]", kWhite)
      .Put(60, 9, "Pri Orders = LD Torp", kWhite)
      .Put(1, 10, "DE", kLightRed)
      .Put(3, 10, "fence    = 300", kWhite)
      .Put(30, 10, "FI", kLightRed)
      .Put(32, 10, "ghters   = 77", kWhite)
      .Put(60, 10, "DA", kLightRed)
      .Put(62, 10, "mage     = ", kWhite)
      .Put(73, 10, "51", kRed);
  const char* techs[] = {"ull ", "ngine ", "eam ", "orp "};
  const char* tech_ends[] = {"ech  = 8", "ech= 7", "ech  = 9", "ech  = 10"};
  const int tech_columns[] = {1, 20, 40, 60};
  for (int i = 0; i < 4; ++i) {
    const int column = tech_columns[i];
    // Length of the middle piece, which places the second red letter: for the hull at column 1, H
    // stands at 1, the piece at 2 to 5, T at 6 and the rest from 7.
    const int letter = static_cast<int>(std::string(techs[i]).size());
    s.Put(column, 11, std::string(1, "HEBT"[i]), kLightRed)
        .Put(column + 1, 11, techs[i], kWhite)
        .Put(column + 1 + letter, 11, "T", kLightRed)
        .Put(column + 2 + letter, 11, tech_ends[i], kWhite);
  }
  for (int k = 1; k <= 10; ++k) {
    const int row = 11 + k;
    const std::string slot = std::to_string(k);
    // Hulls take two columns, slots 1 to 10 and then 11 to 20 beside them, so row 16 shows H 5
    // with 25 and H15 with 35.
    const std::string hulls = k < 10 ? "H " + slot : "H10";
    s.Put(1, row, hulls, kLightRed)
        .Put(4, row, " = " + std::to_string(20 + k), kYellow)
        .Put(10, row, k < 10 ? "H1" + slot : "H20", kLightRed)
        .Put(13, row, " = " + std::to_string(30 + k), kYellow)
        .Put(40, row, "B", kLightRed)
        .Put(41, row, "eams   T", kGreen)
        .Put(49, row, slot, kLightRed)
        .Put(49 + static_cast<int>(slot.size()), row,
             (k < 10 ? " = " : "= ") + std::to_string(40 + k), kGreen);
    // Slot 10 has two digits, so the blank before the equals sign is dropped to keep the values in
    // line: tubes 9 and 10 both show theirs from column 65.
    for (const auto& [column, letter, rest, value] :
         {std::tuple{57, "U", "bes", 60 + k}, std::tuple{68, "O", "rps", 200 + k}}) {
      s.Put(column, row, "T", kLightBlue)
          .Put(column + 1, row, letter, kLightRed)
          .Put(column + 2, row, rest, kLightBlue)
          .Put(column + 5, row, slot, kLightRed)
          .Put(column + 5 + static_cast<int>(slot.size()), row,
               (k < 10 ? " =" : "=") + std::to_string(value), kLightBlue);
    }
    // There are nine engine slots, so the last row has none.
    if (k == 10) continue;
    s.Put(20, row, "E", kLightRed)
        .Put(21, row, "ngines T", kLightGrey)
        .Put(29, row, slot, kLightRed)
        .Put(30, row, " = " + std::to_string(100 + k), kLightGrey);
  }
  s.Put(1, 22, "RA,DE,FI,DA,HT,ET,BT,TT,H1..H20,E1..E9,B1..B10,U1..U10,O1..O10", kLightRed)
      .Put(1, 23, "Enter option.", kWhite)
      .Put(65, 23, "[Any 3 Keys]", kWhite);
  return s;
}

class StarbaseEditorTest : public testing::ProgramStateTest {
 protected:
  // Runs the editor on a record with the keys; true when it returned by itself.
  bool Edit(std::int16_t record, ScriptedKeys keys) {
    // False means the keys ran out while the editor was still waiting for one, which lets a test
    // look at the screen as the editor left it.
    return RunSession(keys, [&] { EditStarbase(record); });
  }

  GameDir dir_;
};

TEST_F(StarbaseEditorTest, DrawsEveryFieldInItsPlaceAndColour) {
  dir_.Write("bdata.hst", CraftedStarbases());
  EXPECT_FALSE(Edit(kRecord, ScriptedKeys()));
  EXPECT_EQ(CraftedStarbaseScreen().Differences(console.screen), "") << DumpScreen(console.screen);
  EXPECT_EQ(console.screen.CursorColumn(), 15);
  EXPECT_EQ(console.screen.CursorRow(), 23);
}

TEST_F(StarbaseEditorTest, TheRecordIsReadUpToTheOrdersHighByte) {
  Bytes bytes = CraftedStarbases();
  bytes.resize(RecordStart(kRecord, kBaseSize) + 142);
  dir_.Write("bdata.hst", bytes);
  EXPECT_FALSE(Edit(kRecord, ScriptedKeys()));
  EXPECT_EQ(CraftedStarbaseScreen().Differences(console.screen), "") << DumpScreen(console.screen);
  HostFile.Close();

  // One byte less cuts the orders word at 140 in half, and the read must fail rather than draw.
  bytes.pop_back();
  dir_.Write("bdata.hst", bytes);
  try {
    Edit(kRecord, ScriptedKeys());
    ADD_FAILURE() << "drawn without byte 141";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.Number(), 100);
  }
}

struct CodeCase {
  std::string keys;  // the code and the value, up to the value's end
  int offset;
  std::uint32_t stored;
};

// GoogleTest finds this through the type's namespace and names a failing case by its keys; without
// it the struct is printed as raw bytes.
void PrintTo(const CodeCase& c, std::ostream* out) {
  *out << c.keys;
}

class StarbaseCodes : public StarbaseEditorTest, public ::testing::WithParamInterface<CodeCase> {};

// The whole file is compared, so a code that also touched a neighbouring slot or left the old high
// byte would fail. DA with 99, for one, must turn 0x0133 into 0x0063.
TEST_P(StarbaseCodes, WriteExactlyTheirWord) {
  const CodeCase& c = GetParam();
  const Bytes before = CraftedStarbases();
  dir_.Write("bdata.hst", before);
  // The x is the key pressed after the value is stored, before the screen is drawn again.
  EXPECT_FALSE(Edit(kRecord, ScriptedKeys(c.keys).Type("x")));
  Bytes expected = before;
  PutLittleEndian(expected, RecordStart(kRecord, kBaseSize) + c.offset, c.stored, 2);
  EXPECT_EQ(dir_.Read("bdata.hst"), expected) << c.keys;
  EXPECT_EQ(TextAt(console.screen, 1, 7, 17), "EDITING starbases") << "drawn again afterwards";
}

// A code of three keys is complete at once, a shorter one needs Enter; a value with all its digits
// typed needs no Enter either. H2099 is thus H20 and 99, stored at 32 + 2 * 20 = 72, and H057 is
// H05 and 7 at 42. HT57 means the same slot 5, while HT with Enter is the hull tech level at 10. A
// race is one key, b giving 11.
INSTANTIATE_TEST_SUITE_P(EveryCodeAndTheEndsOfEveryStore, StarbaseCodes,
                         ::testing::Values(CodeCase{"RA\rb", 2, 11}, CodeCase{"DE\r300", 4, 300},
                                           CodeCase{"FI\r50\r", 134, 50}, CodeCase{"DA\r99", 6, 99},
                                           CodeCase{"HT\r10", 10, 10}, CodeCase{"ET\r0\r", 8, 0},
                                           CodeCase{"BT\r5\r", 12, 5}, CodeCase{"TT\r3\r", 14, 3},
                                           CodeCase{"H1\r5\r", 34, 5}, CodeCase{"H2099", 72, 99},
                                           CodeCase{"H057\r", 42, 7}, CodeCase{"HT57\r", 42, 7},
                                           CodeCase{"h057\r", 42, 7}, CodeCase{"E1\r1\r", 16, 1},
                                           CodeCase{"E9\r99", 32, 99}, CodeCase{"E3\r7\r", 20, 7},
                                           CodeCase{"B1\r0\r", 74, 0}, CodeCase{"B1012", 92, 12},
                                           CodeCase{"U1\r8\r", 94, 8}, CodeCase{"U1013", 112, 13},
                                           CodeCase{"O1\r999", 114, 999},
                                           CodeCase{"O10300", 132, 300}));

TEST_F(StarbaseEditorTest, ASlotCodeIsShownAsTypedWithTheSlotAfterTheLabel) {
  dir_.Write("bdata.hst", CraftedStarbases());
  Edit(kRecord, ScriptedKeys("H05"));
  EXPECT_EQ(TextAt(console.screen, 1, 22, 23), "EDITING H05 Hull Type5 ");
  EXPECT_EQ(ColoursAt(console.screen, 9, 22, 5), "CCCFF");
  EXPECT_EQ(TextAt(console.screen, 65, 23, 7), "[0-99] ");
  Edit(kRecord, ScriptedKeys("HT5"));
  EXPECT_EQ(TextAt(console.screen, 1, 22, 23), "EDITING HT5 Hull Type5 ")
      << "the label says which slot will change";
  Edit(kRecord, ScriptedKeys("O10"));
  EXPECT_EQ(TextAt(console.screen, 1, 22, 23), "EDITING O10 Torp Type10");
  EXPECT_EQ(TextAt(console.screen, 65, 23, 8), "[0-999] ");
  Edit(kRecord, ScriptedKeys("FI\r"));
  EXPECT_EQ(TextAt(console.screen, 1, 22, 18), "EDITING FIighters ");
}

TEST_F(StarbaseEditorTest, ChangesAreShownAfterTheRedraw) {
  dir_.Write("bdata.hst", CraftedStarbases());
  Edit(kRecord, ScriptedKeys("DE\r300").Type("x").Type("FI\r50\r").Type("x"));
  EXPECT_EQ(TextAt(console.screen, 14, 10, 4), "300 ") << "the whole word, not its low byte 44";
  EXPECT_EQ(TextAt(console.screen, 43, 10, 3), "50 ");
  Edit(kRecord, ScriptedKeys("E3\r7\r").Type("x"));
  // Engine slot 3 is on row 14 with its value from column 33; the blanks show that nothing of the
  // old 103 is left.
  EXPECT_EQ(TextAt(console.screen, 33, 14, 4), "7   ");
}

TEST_F(StarbaseEditorTest, DefenceAndFightersAreSignedWords) {
  Bytes bytes = CraftedStarbases();
  // Read as an unsigned word this would show 65534.
  PutLittleEndian(bytes, RecordStart(kRecord, kBaseSize) + 4, 0xFFFE, 2);
  dir_.Write("bdata.hst", bytes);
  Edit(kRecord, ScriptedKeys());
  EXPECT_EQ(TextAt(console.screen, 14, 10, 3), "-2 ");
}

TEST_F(StarbaseEditorTest, CodesThatMatchNothingChangeNothing) {
  const Bytes before = CraftedStarbases();
  dir_.Write("bdata.hst", before);
  // Slots past the end of a store, slot 0, unknown codes and a field code with a digit added: the
  // code prompt must come back and the file stay as it was.
  for (const std::string code : {"H21", "H0\r", "E10", "B11", "U11", "O11", "X\r", "\r", "RA5"}) {
    EXPECT_FALSE(Edit(kRecord, ScriptedKeys(code)));
    EXPECT_EQ(dir_.Read("bdata.hst"), before) << code;
    EXPECT_EQ(TextAt(console.screen, 1, 22, 12), "RA,DE,FI,DA,") << code << " changes nothing\n"
                                                                 << DumpScreen(console.screen);
    EXPECT_EQ(TextAt(console.screen, 65, 23, 12), "[Any 3 Keys]") << code;
  }
}

TEST_F(StarbaseEditorTest, EscOrMinusOneAtTheCodePromptEndsTheEditor) {
  const Bytes before = CraftedStarbases();
  dir_.Write("bdata.hst", before);
  EXPECT_TRUE(Edit(kRecord, ScriptedKeys().Esc()));
  EXPECT_FALSE(HostFile.IsOpen());
  EXPECT_TRUE(Edit(kRecord, ScriptedKeys("-1\r")));
  // Esc here drops the value and leads back to the code prompt, where the keys run out, hence
  // false.
  EXPECT_FALSE(Edit(kRecord, ScriptedKeys("O10").Esc())) << "Esc at the value prompt only";
  EXPECT_EQ(dir_.Read("bdata.hst"), before);
}

TEST_F(StarbaseEditorTest, AMissingStarbaseFileShowsTheWarningAndEndsTheEditor) {
  // No file is written first, and a single key is enough for the editor to return after the
  // warning.
  EXPECT_TRUE(Edit(1, ScriptedKeys("x")));
  EXPECT_EQ(TextAt(console.screen, 1, 7, 11), "WARNING!!!!");
}

}  // namespace
}  // namespace tarnwick
