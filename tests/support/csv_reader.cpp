/*
 * Turns CSV text into records in one pass, each step moving the shared position at_ forward.
 * Records calls Record until the text is used up, and Record picks the quoted or the bare reader
 * by the next byte; a failure throws with the position reached.
 */
#include "csv_reader.h"

#include <stdexcept>

namespace tarnwick::testing {

namespace {

class CsvParser {
 public:
  explicit CsvParser(const std::string& text) : text_(text) {}

  std::vector<CsvRecord> Records() {
    std::vector<CsvRecord> records;
    while (at_ < text_.size()) records.push_back(Record());
    return records;
  }

 private:
  CsvRecord Record() {
    CsvRecord record;
    for (;;) {
      record.push_back(Peek() == '"' ? Quoted() : Bare());
      if (Peek() == ',') {
        // A comma promises another field, so a comma right before CR LF gives an empty last one.
        ++at_;
        continue;
      }
      // At the end of the text the compared piece is empty, so a missing line end fails too.
      if (text_.compare(at_, 2, "\r\n") != 0) Fail("a record not ended by CR LF");
      at_ += 2;
      return record;
    }
  }

  std::string Bare() {
    std::string field;
    while (at_ < text_.size() && text_[at_] != ',' && text_[at_] != '\r') {
      if (text_[at_] == '"' || text_[at_] == '\n') Fail("a quote or LF in a bare field");
      field += text_[at_++];
    }
    return field;
  }

  std::string Quoted() {
    std::string field;
    ++at_;
    for (;;) {
      if (at_ >= text_.size()) Fail("a quoted field left open");
      const char c = text_[at_++];
      if (c != '"') {
        field += c;
      } else if (Peek() == '"') {
        // Two quotes in a row stand for one, and the field goes on.
        field += '"';
        ++at_;
      } else {
        return field;
      }
    }
  }

  char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }

  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error("CSV: " + what + " at byte " + std::to_string(at_));
  }

  const std::string& text_;
  std::size_t at_ = 0;
};

}  // namespace

std::vector<CsvRecord> ParseCsv(const std::string& text) {
  return CsvParser(text).Records();
}

}  // namespace tarnwick::testing
