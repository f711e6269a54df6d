// A whole screen as a test expects it: texts at places in colours, blanks everywhere else.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/text_screen.h"

namespace tarnwick::testing {

class ExpectedScreen {
 public:
  explicit ExpectedScreen(int background) : background_(background) {}

  // text written from column, row in one text colour (bytes, not UTF-8).
  ExpectedScreen& Put(int column, int row, std::string_view text, int colour);

  // Every difference, one line each with its place; empty when the screen matches. A blank
  // cell is compared by its code and background only: its text colour cannot be seen.
  std::string Differences(const TextScreen& screen) const;

 private:
  struct Piece {
    int column;
    int row;
    std::string text;
    int colour;
  };
  int background_;
  std::vector<Piece> pieces_;
};

}  // namespace tarnwick::testing
