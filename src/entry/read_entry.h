#pragma once

#include <string>

#include "entry/entry_types.h"

namespace tarnwick {

// The "Enter option." prompt on row 23: reads up to digits keys (fewer on Enter) until the
// text is accepted. Returns the text, letters upper-cased, or "-1" on Esc and for kind 0.
std::string ReadEntry(RangeClass range_class, std::int16_t digits, EntryKind kind);

}  // namespace tarnwick
