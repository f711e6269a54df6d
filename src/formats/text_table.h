// Rows of cells in aligned columns, for people to read one line a record.
#pragma once

#include <string>
#include <vector>

namespace tarnwick {

struct TableCell {
  std::string text;    // UTF-8
  bool right = false;  // aligned to the right, as a number is
};

class TextTable {
 public:
  void Add(std::vector<TableCell> row) { rows_.push_back(std::move(row)); }
  // Every row, its columns two blanks apart and each as wide as its widest cell, counted in
  // characters; a line ends with its last character, not with blanks. The first row is a
  // header: each of its cells is aligned as the cell below it.
  std::string Finish() const;

 private:
  std::vector<std::vector<TableCell>> rows_;
};

}  // namespace tarnwick
