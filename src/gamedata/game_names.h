// The game's own names and places that its host records leave out: planet.nm (500 names of
// 20 bytes), xyplan.dat (500 records of three words: x, y and one more) and race.nm (11 long
// names of 30 bytes, 11 short ones of 20, 11 adjectives of 12). A game without xyplan.dat
// takes the places from xyplan.hst, the host's copy of it in the same layout, which is all a
// game of the host that keeps its own copy has. Each file is read once, for
// reading alone and found ignoring case, or taken from the source given (the game's own read
// of it); a missing one names nothing, a short one nothing
// past its end, and neither stops the caller.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/record_limits.h"

namespace tarnwick {

struct PlanetPlace {
  std::int32_t x;
  std::int32_t y;
};

class GameNames {
 public:
  // A file's bytes by its name, nullopt for a missing one.
  using Source = std::function<std::optional<std::vector<std::uint8_t>>(const char* name)>;
  GameNames() = default;
  explicit GameNames(Source source) : source_(std::move(source)) {}

  // Planet 1 to 500's name, every byte as stored.
  std::optional<std::string> PlanetName(std::int32_t planet);
  std::optional<PlanetPlace> PlanetPlaceOf(std::int32_t planet);
  // The lowest-numbered planet at the place, or nullopt for none.
  std::optional<std::int32_t> PlanetAt(PlanetPlace place);
  // Race 1 to 11's short name, every byte as stored.
  std::optional<std::string> RaceShortName(std::int32_t race);
  // Whether a look-up found the names file (planet.nm, xyplan.dat or race.nm) missing and no
  // earlier call asked it so: true once, so that a caller tells it once.
  bool FoundMissingFirst(std::string_view file);
  // Reads every names file now, for a caller that looks names up after it has left the
  // directory they are in.
  void ReadNow();
  // Whether the other game's names and places of planets are byte for byte these: planet.nm
  // and xyplan.dat (or xyplan.hst) each alike, or missing in both.
  bool SamePlanetNames(GameNames& other);

  // The files' layouts, which completion reads too.
  static constexpr std::size_t kPlanetNameLength = 20;
  static constexpr std::size_t kPlaceSize = 6;  // three words
  static constexpr std::size_t kLongRaceNameLength = 30;
  static constexpr std::size_t kShortRaceNameLength = 20;
  static constexpr std::size_t kRaceAdjectiveLength = 12;

 private:
  // The file's bytes, at most limit of them, read at the first call; nullopt for a missing
  // file.
  struct NamesFile {
    const char* name;
    std::size_t limit;
    const char* instead = nullptr;  // read where name is missing
    bool read = false;
    std::optional<std::vector<std::uint8_t>> bytes = std::nullopt;
    bool missing_told = false;
  };
  const std::vector<std::uint8_t>* Bytes(NamesFile& file);
  std::optional<std::string> Text(NamesFile& file, std::size_t at, std::size_t length);

  Source source_;
  NamesFile planet_names_{"planet.nm", std::size_t{kRecordCount} * kPlanetNameLength};
  NamesFile planet_places_{"xyplan.dat", std::size_t{kRecordCount} * kPlaceSize, "xyplan.hst"};
  NamesFile race_names_{"race.nm",
                        std::size_t{kRaceCount} *
                            (kLongRaceNameLength + kShortRaceNameLength + kRaceAdjectiveLength)};
};

}  // namespace tarnwick
