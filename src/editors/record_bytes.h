// The bytes of the record being drawn, read from HostFile in file order as the drawing
// needs them, so each value is drawn as soon as its bytes are in.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace tarnwick {

// The largest record an editor draws: a starbase.
inline constexpr int kLargestRecord = 156;

struct RecordBytes {
  std::array<std::uint8_t, kLargestRecord> bytes{};
  int read = 0;  // bytes 0 to read - 1 are in
};

// Reads on from HostFile's position until the record's first end bytes are in; returns
// them.
std::span<const std::uint8_t> ReadThrough(RecordBytes& record, int end);

}  // namespace tarnwick
