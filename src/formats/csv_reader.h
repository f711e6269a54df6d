// A reader of comma-separated values as RFC 4180 has them, and as spreadsheets save them:
// cells quoted or not, a quote doubled within a quoted cell, rows ended by CR LF or LF.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

struct CsvLine {
  std::size_t line;  // where the row begins, from 1
  std::vector<std::string> cells;
};

// A text that is not CSV: what is wrong, and its line and column (from 1).
class CsvSyntaxError : public std::runtime_error {
 public:
  CsvSyntaxError(const std::string& message, std::size_t line, std::size_t column)
      : std::runtime_error(message), line(line), column(column) {}
  std::size_t line;
  std::size_t column;
};

// Every row of the text, its cells separated by separator; an empty line is no row. Throws
// CsvSyntaxError for a quoted cell left open, or a quote where a cell does not begin with one.
std::vector<CsvLine> ReadCsv(std::string_view text, char separator = ',');

}  // namespace tarnwick
