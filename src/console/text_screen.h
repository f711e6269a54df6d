// The virtual 80 x 25 DOS text screen that every part of the program writes to.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tarnwick {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;

// One character cell: a CP437 code and the DOS colours it was written in.
struct Cell {
  std::uint8_t code = ' ';
  std::uint8_t text_colour = 7;  // 0 to 15
  std::uint8_t background = 0;   // 0 to 7
  bool operator==(const Cell&) const = default;
};

class TextScreen {
 public:
  void SetTextColour(int colour);  // 0 to 15; applies to what is written and cleared next
  void SetBackground(int colour);  // 0 to 7
  int TextColour() const { return text_colour_; }

  void Clear();  // blanks in the colours in force, cursor to 1, 1
  void ClearToEndOfLine();
  void MoveCursor(int column, int row);  // from 1; a place off the screen is ignored
  // Writes at the cursor: 7 rings the bell, 8, 10 and 13 move the cursor, every other
  // code shows as its glyph. The cursor wraps at the right edge and the screen scrolls
  // at the bottom.
  void WriteChar(std::uint8_t code);
  void WriteText(std::string_view text);
  void WriteNumber(std::int32_t number);

  const Cell& At(int column, int row) const { return cells_[row - 1][column - 1]; }
  int CursorColumn() const { return column_; }
  int CursorRow() const { return row_; }
  // How many times the bell has rung; the presenter sounds the ones it has not seen.
  int BellCount() const { return bells_; }

 private:
  void LineFeed();
  Cell Blank() const;

  std::array<std::array<Cell, kScreenColumns>, kScreenRows> cells_;
  int column_ = 1;
  int row_ = 1;
  int text_colour_ = 7;
  int background_ = 0;
  int bells_ = 0;
};

}  // namespace tarnwick
