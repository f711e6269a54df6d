#pragma once

#include <cstdint>
#include <string>

#include "records/entry_types.h"

namespace tarnwick {

// The bracketed legend of a prompt, such as "[1-500]" or "[Any 2 Keys]".
std::string LegendText(RangeClass range_class, std::int16_t digits, EntryKind kind);

// Draws the legend at column 65, row 23, after clearing the rest of that row.
void DrawLegend(RangeClass range_class, std::int16_t digits, EntryKind kind);

}  // namespace tarnwick
