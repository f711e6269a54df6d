#pragma once

#include "editors/record_layout.h"

namespace tarnwick {

// Draws the record at HostFile's position row by row, reading its bytes in file order as
// the rows need them, and reads on to the layout's last byte read.
void DrawRecord(const RecordLayout& layout);

}  // namespace tarnwick
