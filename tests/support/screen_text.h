// Reading the virtual screen in tests: rows of text, rows of colours, and a dump for failures.
#pragma once

#include <string>

#include "console/text_screen.h"

namespace tarnwick::testing {

// The row's 80 codes as bytes, unchanged (CP437 codes, not UTF-8).
std::string RowText(const TextScreen& screen, int row);
// length cells from column, row, as bytes.
std::string TextAt(const TextScreen& screen, int column, int row, int length);
// One hex digit per cell: the text colour (0 to F).
std::string RowColours(const TextScreen& screen, int row);
std::string ColoursAt(const TextScreen& screen, int column, int row, int length);
// Every row as text, then its text colours, for a failure message; codes outside
// 32 to 126 show as '.'.
std::string DumpScreen(const TextScreen& screen);

}  // namespace tarnwick::testing
