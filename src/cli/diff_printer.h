// What diff prints of each difference as it finds it, in the form asked for: a line for
// people, JSON Lines, or CSV under its header.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "cli/shown_field.h"
#include "formats/printout.h"
#include "records/record_layout.h"

namespace tarnwick {

// Whether the field of that key says what a record is (its owner, hull or place), as a record
// new or gone is named by, and every row of CSV.
bool SaysWhatItIs(std::string_view key);

class DiffPrinter {
 public:
  explicit DiffPrinter(OutputForm form);

  // Whether a changed field's line says what the record is (CSV's columns of its owner, hull
  // and place), so that the caller gives those fields.
  bool ChangesSayWhatItIs() const { return out_.Csv(); }

  // A record new or gone, named by what it is: of its fields, its owner, hull and place, the
  // record as the game that holds it has it. False once the reader has gone.
  bool Whole(const RecordLayout& layout, std::int32_t number, std::string_view change,
             const std::vector<ShownField>& what_it_is);
  // A field changed; what_it_is as the second game has the record, where ChangesSayWhatItIs.
  // False once the reader has gone.
  bool Field(const RecordLayout& layout, std::int32_t number, const ShownField& old_field,
             const ShownField& new_field, const std::vector<ShownField>& what_it_is);

  bool Differ() const { return differ_; }
  // Prints what is left.
  void Finish() { out_.Print(); }

 private:
  CsvRow Row(const RecordLayout& layout, std::int32_t number,
             const std::vector<ShownField>& what_it_is, std::string_view change) const;

  Printout out_;
  bool differ_ = false;
};

}  // namespace tarnwick
