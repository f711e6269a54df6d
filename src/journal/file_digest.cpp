#include "journal/file_digest.h"

#include <utility>

#include <zlib.h>

namespace tarnwick {

FileDigest DigestOf(std::string name, std::span<const std::uint8_t> bytes) {
  // Game files are far below what one call of crc32 takes.
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), bytes.data(), static_cast<uInt>(bytes.size()));
  return {std::move(name), static_cast<std::uint32_t>(bytes.size()),
          static_cast<std::uint32_t>(crc)};
}

}  // namespace tarnwick
