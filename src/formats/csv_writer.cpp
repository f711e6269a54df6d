#include "formats/csv_writer.h"

namespace tarnwick {

void CsvRow::Separate() {
  if (!first_) text_ += ',';
  first_ = false;
}

void CsvRow::Number(std::int64_t value) {
  Separate();
  text_ += std::to_string(value);
}

void CsvRow::Text(std::string_view utf8) {
  Separate();
  std::string cell;
  if (!utf8.empty() && (utf8.front() == kCsvGuard ||
                        (text_kind_ == CsvText::kGuarded &&
                         kFormulaStarts.find(utf8.front()) != std::string_view::npos))) {
    cell = kCsvGuard;
  }
  cell += utf8;
  if (cell.find_first_of("\",\r\n") == std::string::npos) {
    text_ += cell;
    return;
  }
  text_ += '"';
  for (const char c : cell) {
    if (c == '"') text_ += '"';
    text_ += c;
  }
  text_ += '"';
}

void CsvRow::Empty() {
  Separate();
}

std::string CsvRow::Finish() {
  return text_ + "\r\n";
}

}  // namespace tarnwick
