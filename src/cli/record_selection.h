// The records a command names: one number, or many by "all", ranges and lists.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "records/record_layout.h"

namespace tarnwick {

// Whether the word names one record by its number alone, as show has always taken it: no
// "all", no range and no list.
bool NamesOneRecord(std::string_view word);

// The record (a race list's race: 1 to 11, A or B) that one number names, 1 to count (the
// file's, where it is known: a ship.hst holds 500 or 999); throws UsageError.
std::int16_t ParseRecordNumber(const RecordLayout& layout, std::string_view word,
                               std::int32_t count);
// The same before the file is open: any the description allows.
std::int16_t ParseRecordNumber(const RecordLayout& layout, std::string_view word);

// Whether the word is "all": the records that hold something (every planet and race list, the
// ships and starbases with an owner), where a number, a range or a list names records exactly.
bool NamesHeldRecords(std::string_view word);

// The records the word names, ascending and each once, of 1 to count: "all" (every record of
// the file, of which the mode keeps those that hold something), a number, a range "1-50", or a
// list of these joined by commas ("1-5,9"). Throws UsageError for anything else, a range that
// runs backwards included.
std::vector<std::int16_t> ParseRecordSelection(const RecordLayout& layout, std::string_view word,
                                               std::int32_t count);
// The same before the file is open: any the description allows.
std::vector<std::int16_t> ParseRecordSelection(const RecordLayout& layout, std::string_view word);

// The warning that records asked for lie past the end of a short file: "pdata.hst holds 3
// records; 2 records asked for lie past its end and are left out".
std::string PastTheEndWarning(const RecordLayout& layout, std::size_t held,
                              std::string_view held_what, std::size_t left_out);

}  // namespace tarnwick
