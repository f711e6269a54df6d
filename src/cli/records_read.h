// A host file or the race lists read once, as far as its records go, for reading alone, by the
// modes that look at every record: check, diff and map.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "records/record_layout.h"

namespace tarnwick {

class RecordsRead {
 public:
  // The kind's file in the current directory, found ignoring case, read to the end of its last
  // record (a longer file costs no more); nullopt when it counts as missing, with why_not
  // (where given) set to the open's errno.
  static std::optional<RecordsRead> Read(const RecordLayout& layout, int* why_not = nullptr);
  // The same for a file the mode needs: one that cannot be opened is refused (status 5), with
  // its reason.
  static RecordsRead Needed(const RecordLayout& layout);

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
