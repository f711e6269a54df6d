// A host file or the race lists read whole, once, for reading alone, by the modes that look
// at every record: check and diff.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "records/record_layout.h"

namespace tarnwick {

class RecordsRead {
 public:
  // The kind's file in the current directory, found ignoring case; nullopt when it is missing.
  static std::optional<RecordsRead> Read(const RecordLayout& layout);

  const RecordLayout& Layout() const { return *layout_; }
  // How many records, from the first, the file holds as far as the screen reads them.
  std::int16_t Held() const { return held_; }
  // Record number's bytes, the last one's as far as the file goes; empty for one not held.
  std::span<const std::uint8_t> Record(std::int32_t number) const;

 private:
  RecordsRead(const RecordLayout& layout, std::vector<std::uint8_t> bytes);

  const RecordLayout* layout_;
  std::vector<std::uint8_t> bytes_;
  std::int16_t held_ = 0;
};

}  // namespace tarnwick
