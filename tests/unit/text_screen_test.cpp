/*
 * Writes to a TextScreen and reads back its cells, cursor and bell count. Columns run from 1 to 80
 * and rows from 1 to 25. A written cell takes the text and background colours in force at that
 * moment, and the cursor then moves on, wrapping at the right edge and scrolling at the bottom.
 * Codes 7, 8, 10 and 13 act on the bell or the cursor, while the other codes tested are stored as
 * glyphs.
 */
#include "console/text_screen.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "screen_text.h"

namespace tarnwick {
namespace {

using testing::ColoursAt;
using testing::RowText;
using testing::TextAt;

TEST(TextScreen, ClearFillsWithBlanksInTheColoursInForce) {
  TextScreen screen;
  screen.SetBackground(1);
  screen.SetTextColour(14);
  screen.MoveCursor(10, 10);
  screen.Clear();
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(screen.CursorRow(), 1);
  // The last cell of the screen shows that the clearing reached the end; it holds the code, the
  // text colour and the background.
  EXPECT_EQ(screen.At(80, 25), (Cell{' ', 14, 1}));
}

TEST(TextScreen, WritesCellsInTheColoursInForce) {
  TextScreen screen;
  screen.SetBackground(1);
  screen.SetTextColour(12);
  screen.MoveCursor(5, 3);
  screen.WriteText("RA");
  screen.SetTextColour(15);
  screen.WriteNumber(-42);
  EXPECT_EQ(TextAt(screen, 5, 3, 5), "RA-42");
  // One hexadecimal digit a cell: C is 12 for the letters and F is 15 for the number.
  EXPECT_EQ(ColoursAt(screen, 5, 3, 5), "CCFFF");
  EXPECT_EQ(screen.At(6, 3).background, 1);
  EXPECT_EQ(screen.CursorColumn(), 10);
}

TEST(TextScreen, WrapsToTheNextRowAtTheRightEdge) {
  TextScreen screen;
  screen.MoveCursor(79, 22);
  screen.WriteText("ABCD");
  EXPECT_EQ(TextAt(screen, 79, 22, 2), "AB");
  EXPECT_EQ(TextAt(screen, 1, 23, 2), "CD");
  EXPECT_EQ(screen.CursorColumn(), 3);
  EXPECT_EQ(screen.CursorRow(), 23);
}

TEST(TextScreen, ScrollsUpOneRowPastTheBottom) {
  TextScreen screen;
  screen.MoveCursor(1, 1);
  screen.WriteText("top");
  screen.MoveCursor(1, 2);
  screen.WriteText("second");
  screen.MoveCursor(80, 25);
  // Set after the writing above, so only X, Y and the row the scroll brings in can have it. X
  // fills the last cell, and the scroll carries it up to row 24 before Y lands in column 1.
  screen.SetBackground(1);
  screen.WriteText("XY");
  EXPECT_EQ(TextAt(screen, 1, 1, 6), "second");
  EXPECT_EQ(screen.At(80, 24).code, 'X');
  EXPECT_EQ(TextAt(screen, 1, 25, 2), "Y ");
  EXPECT_EQ(screen.At(10, 25).background, 1) << "the new row takes the colours in force";
  EXPECT_EQ(screen.CursorRow(), 25);
}

TEST(TextScreen, ControlCodesActAndOthersShowAsGlyphs) {
  TextScreen screen;
  screen.MoveCursor(10, 5);
  screen.WriteText(std::string("AB\x08X", 4));  // back one column: X over B
  EXPECT_EQ(TextAt(screen, 10, 5, 3), "AX ");
  screen.WriteChar(10);  // down one row, same column
  // A and B leave the cursor at 12, the step back makes it 11, and X moves it to 12 again.
  EXPECT_EQ(screen.CursorColumn(), 12);
  EXPECT_EQ(screen.CursorRow(), 6);
  screen.WriteChar(13);  // back to column 1
  EXPECT_EQ(screen.CursorColumn(), 1);
  screen.WriteChar(8);  // never past column 1
  EXPECT_EQ(screen.CursorColumn(), 1);
  screen.WriteChar(7);
  EXPECT_EQ(screen.BellCount(), 1);
  EXPECT_EQ(screen.CursorColumn(), 1) << "the bell does not move the cursor";
  for (std::uint8_t glyph : {0, 27, 9, 255}) screen.WriteChar(glyph);
  // The length is given because the first glyph is code 0, which would otherwise end the string.
  EXPECT_EQ(RowText(screen, 6).substr(0, 4), std::string("\x00\x1b\x09\xff", 4));
}

// Text is written a run of glyphs at a time; it must land as its codes written one by one.
TEST(TextScreen, WritingTextGivesWhatWritingItsCodesOneByOneWould) {
  struct Case {
    int column;
    int row;
    std::string text;
  };
  // The cases cover wrapping, scrolling and control codes within a text. The 200 letters from
  // column 1 of row 3 fill two rows of 80 and 40 columns of a third.
  const std::vector<Case> cases = {
      {1, 1, "plain text"},
      {75, 10, "across the right edge"},
      {79, 25, "past the bottom right corner, twice over the edge of a row of eighty columns"},
      {10, 5, "back\x08one, bell\x07, return\rand\nline feed"},
      {80, 24, "\n\x08\x08X\r\x07Y"},
      {1, 3, std::string(200, 'w')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextScreen by_text;
    TextScreen by_code;
    for (TextScreen* screen : {&by_text, &by_code}) {
      screen->SetBackground(1);
      screen->SetTextColour(14);
      screen->MoveCursor(c.column, c.row);
    }
    by_text.WriteText(c.text);
    for (char code : c.text) by_code.WriteChar(static_cast<std::uint8_t>(code));
    // RowText compares the codes alone; the colours are compared only at the starting cell, below.
    for (int row = 1; row <= kScreenRows; ++row)
      EXPECT_EQ(RowText(by_text, row), RowText(by_code, row));
    EXPECT_EQ(by_text.CursorColumn(), by_code.CursorColumn());
    EXPECT_EQ(by_text.CursorRow(), by_code.CursorRow());
    EXPECT_EQ(by_text.BellCount(), by_code.BellCount());
    EXPECT_EQ(by_text.At(c.column, c.row), by_code.At(c.column, c.row));
  }
}

TEST(TextScreen, LineFeedAtTheBottomScrolls) {
  TextScreen screen;
  screen.MoveCursor(1, 25);
  screen.WriteText("last");
  screen.WriteChar(10);
  EXPECT_EQ(TextAt(screen, 1, 24, 4), "last");
  EXPECT_EQ(screen.CursorRow(), 25);
}

TEST(TextScreen, ClearToEndOfLineKeepsWhatIsBeforeTheCursor) {
  TextScreen screen;
  screen.MoveCursor(1, 4);
  screen.WriteText("keep this");
  screen.MoveCursor(6, 4);
  screen.ClearToEndOfLine();
  // The cell under the cursor is cleared too, so the five columns before it are all that stay.
  EXPECT_EQ(TextAt(screen, 1, 4, 9), "keep     ");
  EXPECT_EQ(screen.CursorColumn(), 6);
}

TEST(TextScreen, IgnoresACursorMoveOffTheScreen) {
  TextScreen screen;
  screen.MoveCursor(3, 4);
  // Column 81 and row 0 are each one step outside the screen; the cursor keeps its last valid
  // place and is not moved to the nearest edge.
  screen.MoveCursor(81, 4);
  screen.MoveCursor(3, 0);
  EXPECT_EQ(screen.CursorColumn(), 3);
  EXPECT_EQ(screen.CursorRow(), 4);
}

}  // namespace
}  // namespace tarnwick
