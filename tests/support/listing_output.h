// Taking apart what show prints for many records: JSON Lines, and CSV beside its JSON.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "csv_reader.h"
#include "json_value.h"

namespace tarnwick::testing {

// The lines of text, each of which must end with LF; throws std::runtime_error otherwise.
std::vector<std::string> OutputLines(const std::string& text);

// Each line of JSON Lines parsed on its own.
std::vector<JsonValue> ParseJsonLines(const std::string& text);

// Whether every record of the CSV below its header holds, column by column, what the JSON
// object of the same record holds; the first difference otherwise. A column is "kind",
// "number", "change", a race list's "race", a field's value by its key (a storage slot's code such
// as "H5", a race list's slot number), or KEY_name for its name; null is the empty text, and a text
// that begins with =, +, -, @, a tab or a CR has the leading ' of the CSV's guard. Throws
// std::runtime_error for a column the object has no field for.
::testing::AssertionResult CsvMatchesJson(const std::vector<CsvRecord>& csv,
                                          const std::vector<JsonValue>& json);

}  // namespace tarnwick::testing
