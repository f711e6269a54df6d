#include "console/text_screen.h"

#include <algorithm>
#include <string>

namespace tarnwick {
namespace {

// The bell and the codes that move the cursor instead of showing a glyph.
bool IsControl(std::uint8_t code) {
  return code == 7 || code == 8 || code == 10 || code == 13;
}

}  // namespace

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
  cells_.front().fill(Blank());
  std::fill(cells_.begin() + 1, cells_.end(), cells_.front());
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

// Every screen is drawn through here, so a run of glyphs that stays on the cursor's row is
// written in one go; the codes that act on the cursor or the bell go through WriteChar.
void TextScreen::WriteText(std::string_view text) {
  while (!text.empty()) {
    const auto room = static_cast<std::size_t>(kScreenColumns - column_ + 1);
    std::size_t run = 0;
    while (run < text.size() && run < room && !IsControl(static_cast<std::uint8_t>(text[run]))) {
      ++run;
    }
    if (run == 0) {
      WriteChar(static_cast<std::uint8_t>(text.front()));
      text.remove_prefix(1);
      continue;
    }
    Cell* cell = &cells_[row_ - 1][column_ - 1];
    for (std::size_t i = 0; i < run; ++i) {
      cell[i] = Cell{static_cast<std::uint8_t>(text[i]), static_cast<std::uint8_t>(text_colour_),
                     static_cast<std::uint8_t>(background_)};
    }
    column_ += static_cast<int>(run);
    if (column_ > kScreenColumns) {
      column_ = 1;
      LineFeed();
    }
    text.remove_prefix(run);
  }
}

void TextScreen::WriteNumber(std::int32_t number) {
  WriteText(std::to_string(number));
}

}  // namespace tarnwick
