#include "gamedata/game_names.h"

#include <algorithm>

#include "files/byte_file.h"
#include "records/byte_value.h"
#include "records/record_limits.h"

namespace tarnwick {

namespace {

std::int32_t SignedWordAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return SignedWord(bytes[at], bytes[at + 1]);
}

}  // namespace

const std::vector<std::uint8_t>* GameNames::Bytes(NamesFile& file) {
  if (!file.read) {
    file.read = true;
    if (source_) {
      file.bytes = source_(file.name);
      if (!file.bytes && file.instead != nullptr) file.bytes = source_(file.instead);
      if (file.bytes && file.bytes->size() > file.limit) file.bytes->resize(file.limit);
      return file.bytes ? &*file.bytes : nullptr;
    }
    ByteFile opened;
    opened.Bind(file.name);
    bool found = opened.OpenForReading();
    if (!found && file.instead != nullptr) {
      opened.Bind(file.instead);
      found = opened.OpenForReading();
    }
    if (found) {
      const std::size_t size = std::min<std::size_t>(opened.Size(), file.limit);
      file.bytes = opened.ReadAt(0, size);
      opened.Close();
    }
  }
  return file.bytes ? &*file.bytes : nullptr;
}

std::optional<std::string> GameNames::Text(NamesFile& file, std::size_t at, std::size_t length) {
  const std::vector<std::uint8_t>* bytes = Bytes(file);
  if (bytes == nullptr || bytes->size() < at + length) return std::nullopt;
  const auto first = bytes->begin() + static_cast<std::ptrdiff_t>(at);
  return std::string(first, first + static_cast<std::ptrdiff_t>(length));
}

std::optional<std::string> GameNames::PlanetName(std::int32_t planet) {
  if (planet < 1 || planet > kRecordCount) return std::nullopt;
  return Text(planet_names_, static_cast<std::size_t>(planet - 1) * kPlanetNameLength,
              kPlanetNameLength);
}

std::optional<PlanetPlace> GameNames::PlanetPlaceOf(std::int32_t planet) {
  if (planet < 1 || planet > kRecordCount) return std::nullopt;
  const std::vector<std::uint8_t>* bytes = Bytes(planet_places_);
  const std::size_t at = static_cast<std::size_t>(planet - 1) * kPlaceSize;
  if (bytes == nullptr || bytes->size() < at + kPlaceSize) return std::nullopt;
  return PlanetPlace{SignedWordAt(*bytes, at), SignedWordAt(*bytes, at + 2)};
}

std::optional<std::int32_t> GameNames::PlanetAt(PlanetPlace place) {
  for (std::int32_t planet = 1; planet <= kRecordCount; ++planet) {
    const std::optional<PlanetPlace> there = PlanetPlaceOf(planet);
    // Records lie in number order, so once one is past the end all later ones are too.
    if (!there) return std::nullopt;
    if (there->x == place.x && there->y == place.y) return planet;
  }
  return std::nullopt;
}

std::optional<std::string> GameNames::RaceShortName(std::int32_t race) {
  if (race < 1 || race > kRaceCount) return std::nullopt;
  // Short names follow the 11 long ones: race 2 starts at byte 11 * 30 + 20 = 350.
  return Text(race_names_,
              std::size_t{kRaceCount} * kLongRaceNameLength +
                  static_cast<std::size_t>(race - 1) * kShortRaceNameLength,
              kShortRaceNameLength);
}

bool GameNames::FoundMissingFirst(std::string_view file) {
  for (NamesFile* names : {&planet_names_, &planet_places_, &race_names_}) {
    if (names->name != file || !names->read || names->bytes || names->missing_told) continue;
    names->missing_told = true;
    return true;
  }
  return false;
}

void GameNames::ReadNow() {
  for (NamesFile* file : {&planet_names_, &planet_places_, &race_names_}) Bytes(*file);
}

bool GameNames::SamePlanetNames(GameNames& other) {
  const auto same = [](const std::vector<std::uint8_t>* one, const std::vector<std::uint8_t>* two) {
    return one == nullptr || two == nullptr ? one == two : *one == *two;
  };
  return same(Bytes(planet_names_), other.Bytes(other.planet_names_)) &&
         same(Bytes(planet_places_), other.Bytes(other.planet_places_));
}

}  // namespace tarnwick
