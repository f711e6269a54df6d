#include "records/race_lists.h"

#include <span>

#include "records/race_list_record.h"
#include "records/record_limits.h"

namespace tarnwick {

bool RaceLists::Present() {
  if (!read_) {
    read_ = true;
    bytes_ = source_();
  }
  return bytes_.has_value();
}

std::optional<std::int32_t> RaceLists::HullInSlot(std::int32_t race, std::int32_t slot) {
  if (!Present() || race < 1 || race > kRaceCount || slot < 1 || slot > kSlotCount) {
    return std::nullopt;
  }
  const std::uint32_t start = RecordPosition(kRaceListLayout, race);
  if (bytes_->size() < start + kRaceListLayout.record_size) return std::nullopt;
  const std::span<const std::uint8_t> list =
      std::span(*bytes_).subspan(start, kRaceListLayout.record_size);
  return WholeNumberIn(kRaceListLayout.fields[static_cast<std::size_t>(slot - 1)], list);
}

std::optional<bool> RaceLists::Holds(std::int32_t race, std::int32_t hull) {
  for (std::int32_t slot = 1; slot <= kSlotCount; ++slot) {
    const std::optional<std::int32_t> held = HullInSlot(race, slot);
    if (!held) return std::nullopt;
    if (*held == hull) return true;
  }
  return false;
}

}  // namespace tarnwick
