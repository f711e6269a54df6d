/*
 * Serves fields from one held block per file, matched by the file object's address. A field
 * outside its file's block causes a read that starts at that field and replaces the block, so
 * fields asked for in rising position share reads. A held block is not refreshed after a write.
 */
#include "journal/field_reader.h"

#include <algorithm>

#include "files/posix_io.h"

namespace tarnwick {
namespace {}  // namespace

std::vector<std::uint8_t> FieldReader::Read(ByteFile& file, std::uint32_t position,
                                            std::size_t width) {
  auto block = std::find_if(blocks_.begin(), blocks_.end(),
                            [&](const Block& held) { return held.file == &file; });
  const std::uint64_t end = std::uint64_t{position} + width;
  if (block == blocks_.end() || position < block->start ||
      end > block->start + block->bytes.size()) {
    const std::uint32_t size = file.Size();
    // A field past the end is read on its own, which fails as it should.
    if (end > size) return file.ReadAt(position, width);
    // Near the end the block shrinks to what is left: in a file of 1000 bytes, position 900 reads
    // at most 100.
    std::vector<std::uint8_t> bytes = file.ReadAt(
        position, std::max<std::size_t>(width, std::min<std::size_t>(kReadBlock, size - position)));
    if (block == blocks_.end()) {
      block = blocks_.insert(blocks_.end(), Block{&file, position, std::move(bytes)});
    } else {
      *block = Block{&file, position, std::move(bytes)};
    }
  }
  const auto first = block->bytes.begin() + (position - block->start);
  return {first, first + static_cast<std::ptrdiff_t>(width)};
}

}  // namespace tarnwick
