#include "formats/csv_reader.h"

namespace tarnwick {

std::vector<CsvLine> ReadCsv(std::string_view text, char separator) {
  std::vector<CsvLine> rows;
  std::size_t line = 1;
  std::size_t at = 0;
  while (at < text.size()) {
    CsvLine row{line, {}};
    std::size_t line_start = at;
    for (;;) {
      std::string cell;
      const std::size_t column = at - line_start + 1;
      if (at < text.size() && text[at] == '"') {
        ++at;
        for (;;) {
          if (at == text.size()) throw CsvSyntaxError("a quoted cell left open", row.line, column);
          if (text[at] == '"') {
            if (at + 1 < text.size() && text[at + 1] == '"') {
              cell += '"';
              at += 2;
              continue;
            }
            ++at;
            break;
          }
          if (text[at] == '\n') {
            ++line;
            line_start = at + 1;
          }
          cell += text[at++];
        }
        if (at < text.size() && text[at] != separator && text[at] != '\n' &&
            text.substr(at, 2) != "\r\n") {
          throw CsvSyntaxError("more after a quoted cell's closing quote", line,
                               at - line_start + 1);
        }
      } else {
        while (at < text.size() && text[at] != separator && text[at] != '\n' &&
               text.substr(at, 2) != "\r\n") {
          if (text[at] == '"') {
            throw CsvSyntaxError("a quote within a cell not quoted", line, at - line_start + 1);
          }
          cell += text[at++];
        }
      }
      row.cells.push_back(std::move(cell));
      if (at < text.size() && text[at] == separator) {
        ++at;
        continue;
      }
      break;
    }
    if (at < text.size()) at += text[at] == '\r' ? 2 : 1;
    ++line;
    if (!(row.cells.size() == 1 && row.cells.front().empty())) rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace tarnwick
