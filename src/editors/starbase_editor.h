#pragma once

#include <cstdint>

#include "editors/record_editor.h"

namespace tarnwick {

// The starbase screen's file, record and codes, which the command line shares.
extern const RecordEditor kStarbaseEditor;

// Shows starbase 1 to 500 of bdata.hst and changes its fields and storage by code until
// Esc.
void EditStarbase(std::int16_t record_number);

}  // namespace tarnwick
