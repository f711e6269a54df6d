// Building component specification files for tests.
#pragma once

#include <string>
#include <vector>

#include "game_dir.h"

namespace tarnwick::testing {

// One record of record_size bytes per name, in order and from byte 0: the name's bytes
// exactly as given, then 0xEE to the record's end, so that reading too far shows.
Bytes SpecRecords(int record_size, const std::vector<std::string>& names);

// text padded with blanks to width.
std::string Padded(const std::string& text, std::size_t width);

}  // namespace tarnwick::testing
