// A kind's records as one command reads them: once, with one read, no further than the kind's
// last record reaches, for every mode that looks at records without changing them.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "files/byte_file.h"
#include "records/record_layout.h"

namespace tarnwick {

class KindRecords {
 public:
  // The records of the open file.
  static KindRecords Read(ByteFile& file, const RecordLayout& layout);

  const RecordLayout& Layout() const { return *layout_; }
  // How many records the file may hold (record_place's FileCount): a ship.hst 500 or 999.
  std::int32_t Count() const { return count_; }
  // How many records, from the first, the file holds as far as the screen reads them: the
  // records a mode that reads shows.
  std::int16_t Held() const { return held_; }
  // How many records, from the first, lie wholly inside the file: the records a change may
  // write, since writing past the end would grow the file with invented records.
  std::int32_t Whole() const { return whole_; }
  // Record number's bytes, the last one's as far as the file goes; empty for one not held.
  std::span<const std::uint8_t> Record(std::int32_t number) const;
  // Every byte read, from the file's first, as the file lays them out.
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  KindRecords(const RecordLayout& layout, std::vector<std::uint8_t> bytes);

  const RecordLayout* layout_;
  std::vector<std::uint8_t> bytes_;     // from the file's first byte
  std::vector<std::uint8_t> gathered_;  // each record of blocks in turn, whole
  std::int32_t count_ = 0;
  std::int16_t held_ = 0;
  std::int32_t whole_ = 0;
};

}  // namespace tarnwick
