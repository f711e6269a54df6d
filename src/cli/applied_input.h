// What apply reads: show's JSON Lines or CSV, as a script or a spreadsheet left it, taken
// apart into records and their values, each with the place in the input that gave it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/record_layout.h"

namespace tarnwick {

// How a value names its field: by its key (a JSON member, a CSV column), by its code in a
// storage array, or by a race list's slot.
enum class NamedBy { kKey, kCode, kSlot };

struct AppliedValue {
  NamedBy by = NamedBy::kKey;
  std::string name;  // the key, code or slot number as given
  // UTF-8 text, or a number's decimal digits; none for a JSON null, which leaves the field
  // alone but must name one all the same.
  std::optional<std::string> value;
  std::size_t column = 0;  // a CSV cell's column, from 1; 0 for JSON
};

struct AppliedRecord {
  std::size_t line;  // from 1
  const RecordLayout* layout;
  std::int32_t number;
  std::vector<AppliedValue> values;  // empty cells left out
  // The journal's last change when show wrote the record; none for a record that names none,
  // as one written by hand.
  std::optional<std::uint32_t> change;
};

// The records of the input: JSON objects one after another (JSON Lines, or spread over lines as
// a pretty-printer writes them) where its first character (past a UTF-8 byte-order mark and
// blanks) is "{", else CSV under a header of show's keys, each named once, its kind from a
// "kind" column or the one kind whose keys hold every column; its cells separated by commas,
// or by the semicolons or tabs that separate its header's keys, as spreadsheets save them in
// some countries. source names the input in messages. What cannot be read is refused with
// status 2 as "SOURCE:LINE: why" (and the column).
std::vector<AppliedRecord> ReadAppliedRecords(std::string_view text, const std::string& source);

// The message of an input refused at a place: "SOURCE:LINE: what", or "SOURCE:LINE:COLUMN:".
std::string InputPlace(const std::string& source, std::size_t line, std::size_t column = 0);

}  // namespace tarnwick
