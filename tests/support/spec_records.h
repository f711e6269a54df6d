// Building component specification files for tests.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "game_dir.h"
#include "records/spec_tables.h"

namespace tarnwick::testing {

// One record of record_size bytes per name, in order and from byte 0: the name's bytes
// exactly as given, then 0xEE to the record's end, so that reading too far shows.
Bytes SpecRecords(int record_size, const std::vector<std::string>& names);

// One 60-byte hull record per entry, named "Hull <k>" from 1 and padded with blanks, each
// number in its little-endian word where the host's description of the file puts it (fuel
// at 40, crew 42, engines 44, cargo 50, bays 52, tubes 54, beams 56) and 0xEE in every other
// byte; a number outside a word keeps its low 16 bits.
Bytes HullSpecRecords(const std::vector<HullNumbers>& hulls);

// text padded with blanks to width.
std::string Padded(const std::string& text, std::size_t width);

}  // namespace tarnwick::testing

namespace tarnwick {

// Names each number, where a failed comparison shows it.
void PrintTo(const HullNumbers& hull, std::ostream* out);

}  // namespace tarnwick
