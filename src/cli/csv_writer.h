// Rows of comma-separated values as RFC 4180 has them: CR LF after each row, a field quoted
// (its quotes doubled) when it holds a quote, a comma or a line end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarnwick {

class CsvRow {
 public:
  void Number(std::int64_t value);
  void Text(std::string_view utf8);
  void Empty();
  // The row and its line end.
  std::string Finish();

 private:
  void Separate();

  std::string text_;
  bool first_ = true;
};

}  // namespace tarnwick
