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

std::uint32_t BlockPosition(const RecordLayout& layout, const RecordBlock& block,
                            std::int32_t record) {
  return block.start + static_cast<std::uint32_t>(record - FirstRecord(layout)) * block.length;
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
  return BlockPosition(layout, block, record) + static_cast<std::uint32_t>(at - block.at);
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
    reach =
        std::max(reach, BlockPosition(layout, block, FirstRecord(layout) + layout.record_count));
  }
  return reach;
}

std::int32_t FileCount(const RecordLayout& layout, std::span<const std::uint8_t> first_bytes,
                       std::uint32_t size) {
  if (layout.fewer_records == 0) return layout.record_count;
  // The host file's leading word says which, where it says one of them; otherwise its length.
  if (layout.prefix >= 2 && first_bytes.size() >= 2) {
    const std::int32_t word = first_bytes[0] | first_bytes[1] << 8;
    if (word == layout.record_count || word == layout.fewer_records) return word;
  }
  const bool holds_more = WholeRecords(layout, size, layout.record_count) == layout.record_count;
  return holds_more ? layout.record_count : layout.fewer_records;
}

std::int32_t FileCount(ByteFile& file, const RecordLayout& layout) {
  const std::uint32_t size = file.Size();
  if (layout.fewer_records == 0) return layout.record_count;
  return FileCount(layout, file.ReadAt(0, std::min<std::uint32_t>(size, 2)), size);
}

std::int16_t HeldRecords(const RecordLayout& layout, std::uint32_t size, std::int32_t count) {
  if (!OneRun(layout)) return static_cast<std::int16_t>(WholeRecords(layout, size, count));
  const std::uint32_t first_end = RecordPosition(layout, FirstRecord(layout)) + layout.bytes_read;
  if (size < first_end) return 0;
  const std::uint32_t more = (size - first_end) / layout.record_size;
  return static_cast<std::int16_t>(
      std::min<std::uint32_t>(static_cast<std::uint32_t>(count), 1 + more));
}

std::int32_t WholeRecords(const RecordLayout& layout, std::uint32_t size, std::int32_t count) {
  auto whole = static_cast<std::uint32_t>(count);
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
    const std::size_t start = BlockPosition(layout, block, record) - first;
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
        file.ReadAt(BlockPosition(layout, block, record), static_cast<std::size_t>(block.length));
    bytes.insert(bytes.end(), run.begin(), run.end());
  }
  return bytes;
}

}  // namespace tarnwick
