#pragma once

#include <cstdint>

#include "files/byte_file.h"
#include "records/record_layout.h"

namespace tarnwick {

// Draws record 1 or more of the open file row by row, reading its bytes in file order as the
// rows need them, and reads on to the layout's last byte read.
void DrawRecord(const RecordLayout& layout, ByteFile& file, std::int16_t record_number);

}  // namespace tarnwick
