// The bytes of the record being drawn, read from its file in file order as the drawing needs
// them, so each value is drawn as soon as its bytes are in.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "files/byte_file.h"
#include "records/record_limits.h"

namespace tarnwick {

struct RecordBytes {
  ByteFile& file;  // positioned at the record's first byte
  std::array<std::uint8_t, kLargestRecord> bytes{};
  int read = 0;  // bytes 0 to read - 1 are in
};

// Reads on from the file's position until the record's first end bytes are in; returns
// them.
std::span<const std::uint8_t> ReadThrough(RecordBytes& record, int end);

}  // namespace tarnwick
