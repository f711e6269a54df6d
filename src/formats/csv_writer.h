// Rows of comma-separated values as RFC 4180 has them: CR LF after each row, a field quoted
// (its quotes doubled) when it holds a quote, a comma or a line end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarnwick {

// How a text cell is written. Guarded, a text that begins with =, +, -, @, a tab or a CR gets
// a leading ' so that no spreadsheet takes it for a formula (a ship's name is the player's to
// choose); raw, every text exactly as it is, for scripts. Numbers are numbers either way. In
// both, a text that begins with ' gets one more, so that a reader that takes the guard off
// gives back every text exactly.
enum class CsvText { kGuarded, kRaw };

// The first characters that make a spreadsheet take a cell for a formula, which a guarded
// text cell has a leading ' before.
inline constexpr std::string_view kFormulaStarts = "=+-@\t\r";
inline constexpr char kCsvGuard = '\'';

class CsvRow {
 public:
  explicit CsvRow(CsvText text = CsvText::kGuarded) : text_kind_(text) {}

  void Number(std::int64_t value);
  void Text(std::string_view utf8);
  void Empty();
  // The row and its line end.
  std::string Finish();

 private:
  void Separate();

  CsvText text_kind_;
  std::string text_;
  bool first_ = true;
};

}  // namespace tarnwick
