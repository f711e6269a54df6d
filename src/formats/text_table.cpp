#include "formats/text_table.h"

#include <algorithm>

namespace tarnwick {

namespace {

// Characters, not bytes: a glyph of the game's texts takes more than one byte of UTF-8.
std::size_t Characters(const std::string& text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char byte) { return (byte & 0xC0) != 0x80; }));
}

}  // namespace

std::string TextTable::Finish() const {
  std::vector<std::size_t> widths;
  for (const std::vector<TableCell>& row : rows_) {
    if (widths.size() < row.size()) widths.resize(row.size(), 0);
    for (std::size_t column = 0; column < row.size(); ++column) {
      widths[column] = std::max(widths[column], Characters(row[column].text));
    }
  }
  std::string text;
  for (std::size_t at = 0; at < rows_.size(); ++at) {
    const std::vector<TableCell>& row = rows_[at];
    std::string line;
    for (std::size_t column = 0; column < row.size(); ++column) {
      const TableCell& cell = row[column];
      const bool header = at == 0 && rows_.size() > 1 && column < rows_[1].size();
      const bool right = header ? rows_[1][column].right : cell.right;
      const std::string blanks(widths[column] - Characters(cell.text), ' ');
      if (column > 0) line += "  ";
      line += right ? blanks + cell.text : cell.text + blanks;
    }
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\n";
  }
  return text;
}

}  // namespace tarnwick
