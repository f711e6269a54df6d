// What a mode prints of records, changes or findings, in the one form asked for: text for
// people, JSON Lines, or CSV with its texts guarded against formulas or raw.
#pragma once

#include <string>
#include <string_view>

#include "formats/csv_writer.h"

namespace tarnwick {

enum class OutputForm { kText, kJsonLines, kCsv, kCsvRaw };

// The text gathered for standard output, printed in pieces or at the end.
class Printout {
 public:
  explicit Printout(OutputForm form) : form_(form) {}

  OutputForm Form() const { return form_; }
  bool Csv() const { return form_ == OutputForm::kCsv || form_ == OutputForm::kCsvRaw; }
  // How a CSV form writes its text cells.
  CsvText CsvCells() const {
    return form_ == OutputForm::kCsvRaw ? CsvText::kRaw : CsvText::kGuarded;
  }

  void Add(std::string_view text) { text_ += text; }
  // Prints what is gathered once it makes a piece (kPrintedPiece), for a mode that prints as
  // it goes. False once the reader has gone, as it has all it wanted: nothing more need be
  // added.
  bool PrintPiece();
  // Prints everything gathered; false once the reader has gone.
  bool Print();

 private:
  OutputForm form_;
  std::string text_;
};

}  // namespace tarnwick
