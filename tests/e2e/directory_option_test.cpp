// The full-screen program started elsewhere with -C: it works on the game in that directory.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "game_dir.h"
#include "host_records.h"
#include "program_test.h"
#include "text_parts.h"

namespace tarnwick::testing {
namespace {

// Drives one edit through the screens from an empty working directory, then reads both
// directories, so a file opened relative to the wrong one shows up.
TEST_F(ProgramTest, DashCOpensTheGameInThatDirectoryAndJournalsThere) {
  const GameDir elsewhere;
  // A fatal failure inside a helper returns only from that helper; the macro ends the test too.
  ASSERT_NO_FATAL_FAILURE(
      terminal_.Start(elsewhere.Path(), {.arguments = {"-C", game_.Path().string()}}));
  ASSERT_TRUE(terminal_.WaitForText(1, 23, "Enter option."));
  terminal_.Type("1");
  ASSERT_TRUE(terminal_.WaitForText(65, 23, "[1-500]"));
  terminal_.Type("7");
  terminal_.Type(keys::kEnter);
  ASSERT_TRUE(terminal_.WaitForText(1, 9, "Planet     = 7"));
  ASSERT_NO_FATAL_FAILURE(ChangeMinesTo42());
  ASSERT_NO_FATAL_FAILURE(BackToTheShell());

  // The field is two bytes, little-endian, 7 into the 85-byte record, so 42 sits in its low byte.
  EXPECT_EQ(game_.Read("pdata.hst").at(RecordStart(7, 85) + 7), 42);
  EXPECT_NE(TextOf(game_.Read("tarnwick.log")).find("field\t1\tpdata.hst\t7\tMI\t"),
            std::string::npos);
  EXPECT_TRUE(FilesIn(elsewhere.Path()).empty()) << "nothing is written where it was started";
}

}  // namespace
}  // namespace tarnwick::testing
