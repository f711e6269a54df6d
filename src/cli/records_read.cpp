#include "cli/records_read.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <utility>

#include "cli/missing_file.h"
#include "files/byte_file.h"

namespace tarnwick {

RecordsRead::RecordsRead(const RecordLayout& layout, std::vector<std::uint8_t> bytes)
    : layout_(&layout), bytes_(std::move(bytes)) {
  const std::uint32_t first_end = RecordPosition(layout, 1) + layout.bytes_read;
  if (bytes_.size() < first_end) return;
  const std::size_t more = (bytes_.size() - first_end) / layout.record_size;
  held_ = static_cast<std::int16_t>(std::min<std::size_t>(layout.record_count, 1 + more));
}

std::optional<RecordsRead> RecordsRead::Read(const RecordLayout& layout, int* why_not) {
  ByteFile file;
  file.Bind(std::string(layout.file_name));
  if (!file.OpenForReading()) {
    if (why_not != nullptr) *why_not = errno;
    return std::nullopt;
  }
  // Bytes past the last record are no record's, however many the file holds.
  const std::uint32_t records_end = RecordPosition(layout, layout.record_count + 1);
  const std::uint32_t size = std::min(file.Size(), records_end);
  std::vector<std::uint8_t> bytes = size == 0 ? std::vector<std::uint8_t>() : file.ReadAt(0, size);
  file.Close();
  return RecordsRead(layout, std::move(bytes));
}

RecordsRead RecordsRead::Needed(const RecordLayout& layout) {
  int why_not = 0;
  std::optional<RecordsRead> read = Read(layout, &why_not);
  if (!read) throw GameFileNotOpened(layout.file_name, why_not, OpenedFor::kReading);
  return std::move(*read);
}

std::span<const std::uint8_t> RecordsRead::Record(std::int32_t number) const {
  if (number < 1 || number > held_) return {};
  const std::size_t at = RecordPosition(*layout_, number);
  return std::span<const std::uint8_t>(bytes_).subspan(
      at, std::min<std::size_t>(layout_->record_size, bytes_.size() - at));
}

}  // namespace tarnwick
