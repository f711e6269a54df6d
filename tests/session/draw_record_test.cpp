// Drawing a record from its description: the bytes read in file order as the rows need
// them, and each value in the colour its row gives, black included.
#include "editors/draw_record.h"

#include <gtest/gtest.h>

#include <array>

#include "console/console.h"
#include "files/game_files.h"
#include "files/run_time_error.h"
#include "game_dir.h"
#include "program_state.h"
#include "screen_text.h"
#include "session.h"
#include "text/dos_colours.h"

namespace tarnwick {
namespace {

using dos_colour::kBlack;
using dos_colour::kLightRed;
using dos_colour::kWhite;
using dos_colour::kYellow;
using testing::Bytes;
using testing::ColoursAt;
using testing::DumpScreen;
using testing::GameDir;
using testing::TextAt;

// Drawn in this order: the word at 2, then the word at 0, read before it, then a text.
constexpr std::array<RecordField, 3> kFields = {{
    {1, 1, {{{kWhite, "B = "}}}, Shown::kWord, kBlack, Unchangeable(2, 2)},
    {1, 2, {{{kLightRed, "A"}, {kYellow, " = "}}}, Shown::kWord, kOwnColours, Unchangeable(0, 2)},
    {1, 3, {{{kWhite, "T = "}}}, Shown::kText, kWhite, Unchangeable(4, 2)},
}};
constexpr RecordLayout kLayout = {.kind = "test",
                                  .file_name = "records",
                                  .prefix = 0,
                                  .record_size = 8,
                                  .record_count = 1,
                                  .bytes_read = 7,
                                  .fields = kFields,
                                  .code_prompt = {},
                                  .choose_field = FindField};

class DrawRecordTest : public testing::ProgramStateTest {
 protected:
  void SetUp() override {
    dir_.Write("records", {5, 0, 7, 1, 'O', 'K', 9, 10});
    HostFile.Bind("records");
    ASSERT_TRUE(HostFile.Open());
  }
  GameDir dir_;
};

TEST_F(DrawRecordTest, ReadsInFileOrderUpToTheLastByteTheDrawingReads) {
  ScriptedKeys keys;
  EXPECT_TRUE(testing::RunSession(keys, [] { DrawRecord(kLayout, HostFile, 1); }));
  EXPECT_EQ(TextAt(console.screen, 1, 1, 8), "B = 263 ");
  EXPECT_EQ(TextAt(console.screen, 1, 2, 6), "A = 5 ");
  EXPECT_EQ(TextAt(console.screen, 1, 3, 7), "T = OK ") << DumpScreen(console.screen);
  EXPECT_EQ(HostFile.ReadByte(), 10) << "bytes 6 read and skipped, 7 left unread";
}

// Colour 0 is black: "no colour of its own" is said otherwise.
TEST_F(DrawRecordTest, AValueColourOfZeroIsBlackAndNoneKeepsTheLabelsColour) {
  ScriptedKeys keys;
  testing::RunSession(keys, [] { DrawRecord(kLayout, HostFile, 1); });
  EXPECT_EQ(ColoursAt(console.screen, 5, 1, 3), "000");
  EXPECT_EQ(ColoursAt(console.screen, 1, 2, 5), "CEEEE");
}

TEST_F(DrawRecordTest, ARecordShorterThanWhatTheDrawingReadsStopsWithError100) {
  HostFile.Close();
  dir_.Write("records", {5, 0, 7, 1, 'O', 'K'});
  ASSERT_TRUE(HostFile.Open());
  ScriptedKeys keys;
  try {
    testing::RunSession(keys, [] { DrawRecord(kLayout, HostFile, 1); });
    ADD_FAILURE() << "drawn without its seventh byte";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.Number(), 100);
  }
}

}  // namespace
}  // namespace tarnwick
