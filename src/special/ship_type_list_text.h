// The ship type list report, tarnwick.dat, without a screen: its text made from the files it
// is handed, and the file replaced.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "files/byte_file.h"
#include "files/report_file.h"

namespace tarnwick {

// A race list slot's hull number as the report names it: the hull's name for any number
// but 0, an empty text for 0 (the report names an empty slot itself).
using HullName = std::function<std::string(std::int16_t hull)>;

// Told each race (1 to 11) in turn, before its list is read.
using RaceCountdown = std::function<void(int race)>;

// The report's text, every race's twenty hull slots read a byte at a time from race_lists
// (truehull.dat, just opened) and named by hull_name; an empty countdown is told nothing.
std::string ShipTypeListText(ByteFile& race_lists, const HullName& hull_name,
                             const RaceCountdown& countdown);

// Writes the text through report in the place of tarnwick.dat, the old report whole until
// the new one is.
void ReplaceShipTypeList(ReportTextFile& report, std::string_view text);

}  // namespace tarnwick
