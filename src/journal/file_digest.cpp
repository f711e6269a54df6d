#include "journal/file_digest.h"

#include <algorithm>

#include <zlib.h>

#include "files/posix_io.h"

namespace tarnwick {
namespace {

// Summed in 64 bits, so that an end at or past 4 GiB does not wrap round to a small position.
std::uint64_t EndOf(const FilePatch& patch) {
  return patch.position + std::uint64_t{patch.bytes.size()};
}

}  // namespace

FileDigest DigestWith(ByteFile& file, std::vector<FilePatch> patches) {
  std::sort(patches.begin(), patches.end(),
            [](const FilePatch& a, const FilePatch& b) { return a.position < b.position; });
  const std::uint64_t size = file.Size();
  std::uint64_t end = size;
  for (const FilePatch& patch : patches) end = std::max(end, EndOf(patch));

  uLong crc = crc32(0L, Z_NULL, 0);
  auto patch = patches.begin();
  for (std::uint64_t start = 0; start < end; start += kReadBlock) {
    const std::uint64_t stop = std::min(end, start + kReadBlock);
    std::vector<std::uint8_t> bytes;
    if (start < size) {
      bytes = file.ReadAt(static_cast<std::uint32_t>(start),
                          static_cast<std::size_t>(std::min(stop, size) - start));
    }
    bytes.resize(static_cast<std::size_t>(stop - start), 0);
    // Patches in order of position; one may reach into the next block.
    while (patch != patches.end() && EndOf(*patch) <= start) ++patch;
    for (auto next = patch; next != patches.end() && next->position < stop; ++next) {
      const std::uint64_t from = std::max<std::uint64_t>(start, next->position);
      const std::uint64_t to = std::min(stop, EndOf(*next));
      std::copy(next->bytes.begin() + static_cast<std::ptrdiff_t>(from - next->position),
                next->bytes.begin() + static_cast<std::ptrdiff_t>(to - next->position),
                bytes.begin() + static_cast<std::ptrdiff_t>(from - start));
    }
    crc = crc32(crc, bytes.data(), static_cast<uInt>(bytes.size()));
  }
  return {file.GameName(), static_cast<std::uint32_t>(end), static_cast<std::uint32_t>(crc)};
}

// The name is not compared, so a file found under another spelling still matches.
bool SameDigest(const FileDigest& one, const FileDigest& other) {
  return one.size == other.size && one.crc == other.crc;
}

}  // namespace tarnwick
