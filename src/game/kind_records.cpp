#include "game/kind_records.h"

#include <algorithm>

#include "records/record_place.h"

namespace tarnwick {

KindRecords::KindRecords(const RecordLayout& layout, std::vector<std::uint8_t> bytes)
    : layout_(&layout),
      bytes_(std::move(bytes)),
      count_(FileCount(layout, bytes_, static_cast<std::uint32_t>(bytes_.size()))),
      held_(HeldRecords(layout, static_cast<std::uint32_t>(bytes_.size()), count_)),
      whole_(WholeRecords(layout, static_cast<std::uint32_t>(bytes_.size()), count_)) {
  if (OneRun(layout)) return;
  // A record of blocks is gathered once, so that each is one run of bytes as any other.
  for (std::int32_t record = 1; record <= held_; ++record) {
    const std::vector<std::uint8_t> bytes_of = RecordFrom(layout, record, bytes_);
    gathered_.insert(gathered_.end(), bytes_of.begin(), bytes_of.end());
  }
}

KindRecords KindRecords::ReadOne(ByteFile& file, const RecordLayout& layout) {
  // Bytes past the last record are no record's: a file grown large is read no further.
  const std::uint32_t size = std::min(file.Size(), FileReach(layout));
  return KindRecords(layout, size == 0 ? std::vector<std::uint8_t>() : file.ReadAt(0, size));
}

KindRecords KindRecords::Read(ByteFile& file, const RecordLayout& layout, ByteFile* more) {
  KindRecords records = ReadOne(file, layout);
  if (more != nullptr && layout.continued_in != nullptr) {
    records.more_ = std::make_shared<const KindRecords>(ReadOne(*more, *layout.continued_in));
  }
  return records;
}

std::span<const std::uint8_t> KindRecords::Record(std::int32_t number) const {
  if (more_ && number > layout_->record_count) {
    return Continued(1) == 1 ? more_->Record(number) : std::span<const std::uint8_t>();
  }
  const std::int32_t first = FirstRecord(*layout_);
  if (number < first || number >= first + held_) return {};
  if (!OneRun(*layout_)) {
    return std::span<const std::uint8_t>(gathered_).subspan(
        static_cast<std::size_t>(number - first) * layout_->record_size,
        static_cast<std::size_t>(layout_->record_size));
  }
  const std::size_t at = RecordPosition(*layout_, number);
  return std::span<const std::uint8_t>(bytes_).subspan(
      at, std::min<std::size_t>(layout_->record_size, bytes_.size() - at));
}

}  // namespace tarnwick
