/*
 * Collects the texts a test expects and compares the whole screen they make with a real one. Put
 * only stores pieces and returns the object, so calls can be chained. Nothing is laid out or
 * checked until Differences paints the pieces into a grid, in the order they were put, and then
 * walks every cell.
 */
#include "expected_screen.h"

#include <array>
#include <optional>

#include <gtest/gtest.h>

namespace tarnwick::testing {

ExpectedScreen& ExpectedScreen::Put(int column, int row, std::string_view text, int colour) {
  pieces_.push_back(Piece{column, row, std::string(text), colour});
  return *this;
}

std::string ExpectedScreen::Differences(const TextScreen& screen) const {
  std::array<std::array<std::optional<Cell>, kScreenColumns>, kScreenRows> expected{};
  for (const Piece& piece : pieces_) {
    int column = piece.column;
    int row = piece.row;
    for (char c : piece.text) {
      // Tested before each write, so a text that ends exactly in the last cell passes and only a
      // further character fails. The rest of that piece is dropped, but later pieces are still
      // painted.
      if (row > kScreenRows) {
        ADD_FAILURE() << "expected text \"" << piece.text << "\" runs off the screen";
        break;
      }
      expected[row - 1][column - 1] =
          Cell{static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(piece.colour),
               static_cast<std::uint8_t>(background_)};
      // Places count from 1; a text goes on in column 1 of the next row.
      if (++column > kScreenColumns) {
        column = 1;
        ++row;
      }
    }
  }

  std::string differences;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& actual = screen.At(column, row);
      // An unpainted cell borrows the actual text colour, so only its code and background can
      // differ.
      const Cell want = expected[row - 1][column - 1].value_or(
          Cell{' ', actual.text_colour, static_cast<std::uint8_t>(background_)});
      const bool blank = want.code == ' ' && actual.code == ' ';
      if (actual.code == want.code && actual.background == want.background &&
          (blank || actual.text_colour == want.text_colour)) {
        continue;
      }
      differences += "column " + std::to_string(column) + ", row " + std::to_string(row) +
                     ": want code " + std::to_string(want.code) + " colour " +
                     std::to_string(want.text_colour) + " on " + std::to_string(want.background) +
                     ", have code " + std::to_string(actual.code) + " colour " +
                     std::to_string(actual.text_colour) + " on " +
                     std::to_string(actual.background) + "\n";
    }
  }
  return differences;
}

}  // namespace tarnwick::testing
