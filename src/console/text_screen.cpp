#include "console/text_screen.h"

#include <algorithm>
#include <string>

namespace tarnwick {

void TextScreen::SetTextColour(int colour) {
  text_colour_ = colour & 0x0F;
}

void TextScreen::SetBackground(int colour) {
  background_ = colour & 0x07;
}

Cell TextScreen::Blank() const {
  return Cell{' ', static_cast<std::uint8_t>(text_colour_), static_cast<std::uint8_t>(background_)};
}

void TextScreen::Clear() {
  for (auto& row : cells_) row.fill(Blank());
  column_ = 1;
  row_ = 1;
}

void TextScreen::ClearToEndOfLine() {
  auto& row = cells_[row_ - 1];
  std::fill(row.begin() + (column_ - 1), row.end(), Blank());
}

void TextScreen::MoveCursor(int column, int row) {
  if (column < 1 || column > kScreenColumns || row < 1 || row > kScreenRows) return;
  column_ = column;
  row_ = row;
}

void TextScreen::LineFeed() {
  if (row_ < kScreenRows) {
    ++row_;
    return;
  }
  std::move(cells_.begin() + 1, cells_.end(), cells_.begin());
  cells_.back().fill(Blank());
}

void TextScreen::WriteChar(std::uint8_t code) {
  switch (code) {
    case 7:
      ++bells_;
      return;
    case 8:
      if (column_ > 1) --column_;
      return;
    case 10:
      LineFeed();
      return;
    case 13:
      column_ = 1;
      return;
    default:
      break;
  }
  cells_[row_ - 1][column_ - 1] =
      Cell{code, static_cast<std::uint8_t>(text_colour_), static_cast<std::uint8_t>(background_)};
  if (++column_ > kScreenColumns) {
    column_ = 1;
    LineFeed();
  }
}

void TextScreen::WriteText(std::string_view text) {
  for (char c : text) WriteChar(static_cast<std::uint8_t>(c));
}

void TextScreen::WriteNumber(std::int32_t number) {
  WriteText(std::to_string(number));
}

}  // namespace tarnwick
