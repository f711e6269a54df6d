// Reading back the command line's CSV in tests: a small strict reader of RFC 4180 text.
#pragma once

#include <string>
#include <vector>

namespace tarnwick::testing {

using CsvRecord = std::vector<std::string>;

// Every record of the text, each ended by CR LF; a field is bare (no quote, comma, CR or LF
// in it) or quoted with its quotes doubled. Throws std::runtime_error on anything else: a
// bare LF or CR, a quote in a bare field, text after a closing quote, a missing line end.
std::vector<CsvRecord> ParseCsv(const std::string& text);

}  // namespace tarnwick::testing
