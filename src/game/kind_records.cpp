#include "game/kind_records.h"

#include <algorithm>

namespace tarnwick {

KindRecords::KindRecords(const RecordLayout& layout, std::vector<std::uint8_t> bytes)
    : layout_(&layout),
      bytes_(std::move(bytes)),
      held_(HeldRecords(layout, static_cast<std::uint32_t>(bytes_.size()))),
      whole_(WholeRecords(layout, static_cast<std::uint32_t>(bytes_.size()))) {}

KindRecords KindRecords::Read(ByteFile& file, const RecordLayout& layout) {
  // Bytes past the last record are no record's: a file grown large is read no further.
  const std::uint32_t reach = RecordPosition(layout, layout.record_count) + layout.record_size;
  const std::uint32_t size = std::min(file.Size(), reach);
  return KindRecords(layout, size == 0 ? std::vector<std::uint8_t>() : file.ReadAt(0, size));
}

std::span<const std::uint8_t> KindRecords::Record(std::int32_t number) const {
  if (number < 1 || number > held_) return {};
  const std::size_t at = RecordPosition(*layout_, number);
  return std::span<const std::uint8_t>(bytes_).subspan(
      at, std::min<std::size_t>(layout_->record_size, bytes_.size() - at));
}

}  // namespace tarnwick
