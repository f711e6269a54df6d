#include "held_globals.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "files/game_files.h"
#include "host_records.h"
#include "screen_text.h"

namespace tarnwick::testing {

namespace {

constexpr const char* kHeldName = "held.dat";
constexpr std::uint32_t kHostAt = 10;
constexpr std::uint32_t kSpecAt = 20;
const Bytes kHeld = PatternedBytes(64);

}  // namespace

HeldGlobals::HeldGlobals(const GameDir& dir) {
  dir.Write(kHeldName, kHeld);
  HostFile.Bind(kHeldName);
  EXPECT_TRUE(HostFile.OpenForReading());
  HostFile.Seek(kHostAt);
  SpecFile.Bind(kHeldName);
  EXPECT_TRUE(SpecFile.OpenForReading());
  SpecFile.Seek(kSpecAt);
  ReportFile.Bind("held-report.txt");
  ReportFile.Create();
  ReportFile.Write("part of a report\r\n");
  console.screen = TextScreen();
  console.screen.SetBackground(1);
  console.screen.SetTextColour(14);
  console.screen.MoveCursor(7, 9);
  console.screen.WriteText("as a screen left it");
  screen_ = console.screen;
}

void HeldGlobals::ExpectUntouched() const {
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      ASSERT_EQ(console.screen.At(column, row), screen_.At(column, row))
          << "column " << column << ", row " << row << "\n"
          << DumpScreen(console.screen);
    }
  }
  EXPECT_EQ(console.screen.CursorColumn(), screen_.CursorColumn());
  EXPECT_EQ(console.screen.CursorRow(), screen_.CursorRow());
  EXPECT_EQ(console.screen.TextColour(), screen_.TextColour());

  ASSERT_TRUE(HostFile.IsOpen());
  EXPECT_EQ(HostFile.FoundName(), kHeldName);
  EXPECT_EQ(HostFile.ReadByte(), kHeld[kHostAt]);
  ASSERT_TRUE(SpecFile.IsOpen());
  EXPECT_EQ(SpecFile.FoundName(), kHeldName);
  EXPECT_EQ(SpecFile.ReadByte(), kHeld[kSpecAt]);
  // Any new report closes the one in hand first.
  EXPECT_TRUE(ReportFile.IsOpen());
}

}  // namespace tarnwick::testing
