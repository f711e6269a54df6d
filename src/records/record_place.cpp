#include "records/record_place.h"

#include <algorithm>

namespace tarnwick {

namespace {

// The block that holds byte at of a record.
RecordBlock BlockOf(const RecordLayout& layout, std::int16_t at) {
  for (const RecordBlock& block : layout.blocks) {
    if (at >= block.at && at < block.at + block.length) return block;
  }
  return {0, layout.record_size, static_cast<std::uint32_t>(layout.prefix)};
}

std::uint32_t BlockPosition(const RecordBlock& block, std::int32_t record) {
  return block.start + static_cast<std::uint32_t>(record - 1) * block.length;
}

}  // namespace

std::vector<RecordBlock> BlocksOf(const RecordLayout& layout) {
  if (OneRun(layout)) return {{0, layout.record_size, static_cast<std::uint32_t>(layout.prefix)}};
  return {layout.blocks.begin(), layout.blocks.end()};
}

bool OneRun(const RecordLayout& layout) {
  return layout.blocks.empty();
}

std::uint32_t BytePosition(const RecordLayout& layout, std::int32_t record, std::int16_t at) {
  const RecordBlock block = BlockOf(layout, at);
  return BlockPosition(block, record) + static_cast<std::uint32_t>(at - block.at);
}

std::vector<FieldPiece> FieldPieces(const RecordLayout& layout, std::int32_t record,
                                    std::int16_t offset, std::int16_t width) {
  std::vector<FieldPiece> pieces;
  const int end = offset + width;
  for (const RecordBlock& block : BlocksOf(layout)) {
    const int first = std::max<int>(offset, block.at);
    const int last = std::min<int>(end, block.at + block.length);
    if (first >= last) continue;
    pieces.push_back({BytePosition(layout, record, static_cast<std::int16_t>(first)),
                      static_cast<std::int16_t>(first - offset),
                      static_cast<std::int16_t>(last - first)});
  }
  return pieces;
}

std::uint32_t FileReach(const RecordLayout& layout) {
  std::uint32_t reach = 0;
  for (const RecordBlock& block : BlocksOf(layout)) {
    reach = std::max(reach, BlockPosition(block, layout.record_count + 1));
  }
  return reach;
}

std::int16_t HeldRecords(const RecordLayout& layout, std::uint32_t size) {
  if (!OneRun(layout)) return static_cast<std::int16_t>(WholeRecords(layout, size));
  const std::uint32_t first_end = RecordPosition(layout, 1) + layout.bytes_read;
  if (size < first_end) return 0;
  const std::uint32_t more = (size - first_end) / layout.record_size;
  return static_cast<std::int16_t>(
      std::min<std::uint32_t>(static_cast<std::uint32_t>(layout.record_count), 1 + more));
}

std::int32_t WholeRecords(const RecordLayout& layout, std::uint32_t size) {
  auto whole = static_cast<std::uint32_t>(layout.record_count);
  for (const RecordBlock& block : BlocksOf(layout)) {
    if (size < block.start) return 0;
    whole = std::min(whole, (size - block.start) / static_cast<std::uint32_t>(block.length));
  }
  return static_cast<std::int32_t>(whole);
}

std::vector<std::uint8_t> RecordFrom(const RecordLayout& layout, std::int32_t record,
                                     std::span<const std::uint8_t> file, std::uint32_t first) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(layout.record_size));
  for (const RecordBlock& block : BlocksOf(layout)) {
    const std::size_t start = BlockPosition(block, record) - first;
    if (start >= file.size()) break;
    const std::size_t length = std::min<std::size_t>(block.length, file.size() - start);
    bytes.insert(bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(start),
                 file.begin() + static_cast<std::ptrdiff_t>(start + length));
    if (length < static_cast<std::size_t>(block.length)) break;
  }
  return bytes;
}

std::vector<std::uint8_t> ReadRecord(ByteFile& file, const RecordLayout& layout,
                                     std::int32_t record) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(layout.record_size));
  for (const RecordBlock& block : BlocksOf(layout)) {
    const std::vector<std::uint8_t> run =
        file.ReadAt(BlockPosition(block, record), static_cast<std::size_t>(block.length));
    bytes.insert(bytes.end(), run.begin(), run.end());
  }
  return bytes;
}

}  // namespace tarnwick
