#pragma once

#include <cstdint>

namespace tarnwick {

// The byte at HostFile's position; the position moves on by one.
std::uint8_t ReadHostByte();

}  // namespace tarnwick
