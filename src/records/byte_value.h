// What a description makes of the bytes it reads from a record.
#pragma once

#include <cstdint>

namespace tarnwick {

inline std::int32_t ByteValue(std::uint8_t byte) {
  return byte;
}

inline std::int32_t CombineBytes(std::uint8_t low, std::uint8_t high) {
  return ByteValue(low) + 256 * ByteValue(high);
}

// Words of the game are signed, as its host reads them.
inline std::int32_t SignedWord(std::uint8_t low, std::uint8_t high) {
  return static_cast<std::int16_t>(CombineBytes(low, high));
}

}  // namespace tarnwick
