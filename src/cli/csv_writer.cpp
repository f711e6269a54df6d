/*
 * Builds one CSV row in a string: every value first calls Separate, which puts a comma before all
 * but the first, so an empty value adds nothing more.
 */
#include "cli/csv_writer.h"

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
  if (utf8.find_first_of("\",\r\n") == std::string_view::npos) {
    text_ += utf8;
    return;
  }
  text_ += '"';
  for (const char c : utf8) {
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
