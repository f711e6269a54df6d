// The race ship lists of truehull.dat as one command reads them: once, whole, from the game's
// records of them (Game), for reading alone; a missing file names nothing and stops no caller.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace tarnwick {

class RaceLists {
 public:
  // The file's bytes, as far as its last list reaches; nullopt for a missing file.
  using Source = std::function<std::optional<std::vector<std::uint8_t>>()>;
  // The lists from the bytes source gives, asked at the first question.
  explicit RaceLists(Source source) : source_(std::move(source)) {}

  // The hull number in a slot (1 to 20) of race 1 to 11's list, the slot's whole word;
  // nullopt where the file is missing or does not hold the race's list whole, or for a race
  // or slot out of range.
  std::optional<std::int32_t> HullInSlot(std::int32_t race, std::int32_t slot);
  // Whether the race's list holds the hull; nullopt where HullInSlot knows nothing of it.
  std::optional<bool> Holds(std::int32_t race, std::int32_t hull);
  // Whether truehull.dat is there.
  bool Present();

 private:
  Source source_;
  bool read_ = false;
  std::optional<std::vector<std::uint8_t>> bytes_;
};

}  // namespace tarnwick
