#include "cli/component_names.h"

#include <algorithm>
#include <span>

#include "files/byte_file.h"
#include "records/race_list_record.h"
#include "records/record_limits.h"

namespace tarnwick {

namespace {

constexpr std::string_view kUnknown = "(unknown)";

}  // namespace

std::string ComponentNames::Name(const SpecKind& kind, std::int16_t number) {
  const std::vector<std::uint8_t>* bytes = specs_.Bytes(kind);
  if (bytes == nullptr) {
    // The open the screen makes, which fails as it does there.
    ByteFile file;
    file.Bind(std::string(kind.file_name));
    file.OpenForReadingWithTest();
    bytes = specs_.Bytes(kind);
    if (bytes == nullptr) file.Close();
  }
  // As on the screen, the file must open even for 0, which has no record.
  if (number == 0) return "None";
  return SpecNameIn(kind, number, *bytes);
}

std::optional<std::string> ComponentNames::NameIfPresent(const SpecKind& kind,
                                                         std::int16_t number) {
  if (!Present(kind)) return std::nullopt;
  return Name(kind, number);
}

bool ComponentNames::Present(const SpecKind& kind) {
  return specs_.Bytes(kind) != nullptr;
}

std::optional<std::string> ComponentNames::ListHullName(std::int32_t race, std::int32_t slot) {
  if (!race_lists_read_) {
    race_lists_read_ = true;
    ByteFile lists;
    lists.Bind(std::string(kRaceListLayout.file_name));
    if (lists.OpenForReading()) {
      const std::uint32_t whole = kRaceListLayout.record_count * kRaceListLayout.record_size;
      race_lists_ = lists.ReadAt(0, std::min(lists.Size(), whole));
      lists.Close();
    }
  }
  if (!race_lists_) return std::nullopt;
  if (race < 1 || race > kRaceCount || slot < 1 || slot > kSlotCount) return std::string(kUnknown);
  const std::uint32_t start = RecordPosition(kRaceListLayout, race);
  if (race_lists_->size() < start + kRaceListLayout.record_size) return std::string(kUnknown);
  const std::span<const std::uint8_t> list =
      std::span(*race_lists_).subspan(start, kRaceListLayout.record_size);
  const auto hull = static_cast<std::int16_t>(WholeNumberIn(kRaceListLayout.fields[slot - 1], list));
  if (hull == 0) return "Empty";
  return NameIfPresent(kRaceListHullSpec, hull);
}

}  // namespace tarnwick
