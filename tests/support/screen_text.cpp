/*
 * Turns cells of the virtual screen into strings that a test can compare or print. The row
 * functions ask the range functions for a full row from column 1, and the dump puts both kinds of
 * row under each other.
 */
#include "screen_text.h"

#include <cstdio>

namespace tarnwick::testing {

std::string TextAt(const TextScreen& screen, int column, int row, int length) {
  std::string text;
  // Columns count from 1, and a range past the right edge is cut short: on 80 columns, column 79
  // with length 5 gives two characters.
  for (int c = column; c < column + length && c <= kScreenColumns; ++c) {
    text += static_cast<char>(screen.At(c, row).code);
  }
  return text;
}

std::string RowText(const TextScreen& screen, int row) {
  return TextAt(screen, 1, row, kScreenColumns);
}

std::string ColoursAt(const TextScreen& screen, int column, int row, int length) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string colours;
  for (int c = column; c < column + length && c <= kScreenColumns; ++c) {
    colours += kHex[screen.At(c, row).text_colour & 0x0F];
  }
  return colours;
}

std::string RowColours(const TextScreen& screen, int row) {
  return ColoursAt(screen, 1, row, kScreenColumns);
}

std::string DumpScreen(const TextScreen& screen) {
  std::string dump = "cursor at " + std::to_string(screen.CursorColumn()) + ", " +
                     std::to_string(screen.CursorRow()) + "\n";
  for (int row = 1; row <= kScreenRows; ++row) {
    std::string text = RowText(screen, row);
    for (char& c : text) {
      const auto code = static_cast<unsigned char>(c);
      if (code < 32 || code > 126) c = '.';
    }
    char label[8];
    std::snprintf(label, sizeof label, "%2d |", row);
    // The label is four characters wide, like the blanks and bar before the colours, so each digit
    // stands under its character.
    dump += label + text + "|\n   |" + RowColours(screen, row) + "|\n";
  }
  return dump;
}

}  // namespace tarnwick::testing
