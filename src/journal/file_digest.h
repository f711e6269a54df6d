// A game file's size and CRC-32, as the journal's commit lines record them.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "journal/journal_change.h"

namespace tarnwick {

FileDigest DigestOf(std::string name, std::span<const std::uint8_t> bytes);

}  // namespace tarnwick
