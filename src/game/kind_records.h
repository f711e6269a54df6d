// A kind's records as one command reads them: once, with one read, no further than the kind's
// last record reaches, for every mode that looks at records without changing them.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "files/byte_file.h"
#include "records/record_layout.h"

namespace tarnwick {

class KindRecords {
 public:
  // The records of the open file, and those past its last of the file that continues the kind
  // (more: extmines.hst), where the game has it. They count only behind a whole file: a
  // mines.hst cut short holds no minefield past 500.
  static KindRecords Read(ByteFile& file, const RecordLayout& layout, ByteFile* more = nullptr);

  const RecordLayout& Layout() const { return *layout_; }
  // How many records the file may hold (record_place's FileCount): a ship.hst 500 or 999;
  // and the continuing file's whole ones.
  std::int32_t Count() const { return count_ + Continued(more_ ? more_->whole_ : 0); }
  // How many records, from the first, the file holds as far as the screen reads them: the
  // records a mode that reads shows.
  std::int16_t Held() const {
    return static_cast<std::int16_t>(held_ + Continued(more_ ? more_->held_ : 0));
  }
  // How many records, from the first, lie wholly inside the file: the records a change may
  // write, since writing past the end would grow the file with invented records.
  std::int32_t Whole() const { return whole_ + Continued(more_ ? more_->whole_ : 0); }
  // Record number's bytes, the last one's as far as the file goes; empty for one not held.
  std::span<const std::uint8_t> Record(std::int32_t number) const;
  // Every byte read of the kind's own file, from its first, as the file lays them out.
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  KindRecords(const RecordLayout& layout, std::vector<std::uint8_t> bytes);
  static KindRecords ReadOne(ByteFile& file, const RecordLayout& layout);
  // The continuing file's count, where the kind's own file holds every record.
  std::int32_t Continued(std::int32_t more) const {
    return whole_ == layout_->record_count ? more : 0;
  }

  const RecordLayout* layout_;
  std::vector<std::uint8_t> bytes_;     // from the file's first byte
  std::vector<std::uint8_t> gathered_;  // each record of blocks in turn, whole
  std::int32_t count_ = 0;
  std::int16_t held_ = 0;
  std::int32_t whole_ = 0;
  std::shared_ptr<const KindRecords> more_;  // the continuing file's; null for none
};

}  // namespace tarnwick
