#include "cli/records_read.h"

#include <algorithm>
#include <string>

#include "files/byte_file.h"

namespace tarnwick {

RecordsRead::RecordsRead(const RecordLayout& layout, std::vector<std::uint8_t> bytes)
    : layout_(&layout), bytes_(std::move(bytes)) {
  const std::uint32_t first_end = RecordPosition(layout, 1) + layout.bytes_read;
  if (bytes_.size() < first_end) return;
  const std::size_t more = (bytes_.size() - first_end) / layout.record_size;
  held_ = static_cast<std::int16_t>(std::min<std::size_t>(layout.record_count, 1 + more));
}

std::optional<RecordsRead> RecordsRead::Read(const RecordLayout& layout) {
  ByteFile file;
  file.Bind(std::string(layout.file_name));
  if (!file.OpenForReading()) return std::nullopt;
  const std::uint32_t size = file.Size();
  std::vector<std::uint8_t> bytes = size == 0 ? std::vector<std::uint8_t>() : file.ReadAt(0, size);
  file.Close();
  return RecordsRead(layout, std::move(bytes));
}

std::span<const std::uint8_t> RecordsRead::Record(std::int32_t number) const {
  if (number < 1 || number > held_) return {};
  const std::size_t at = RecordPosition(*layout_, number);
  return std::span<const std::uint8_t>(bytes_).subspan(
      at, std::min<std::size_t>(layout_->record_size, bytes_.size() - at));
}

}  // namespace tarnwick
