#include "odd_values.h"

#include <algorithm>
#include <fstream>
#include <string>

#include "demo_game/landmarks.h"
#include "game_dir.h"
#include "host_records.h"

namespace tarnwick::testing {

namespace {

constexpr int kPlanetSize = 85;
constexpr int kShipSize = 107;

// Writes bytes at position of the game's file, the rest of it as it was.
void Put(const std::filesystem::path& file, std::size_t position, const Bytes& bytes) {
  Bytes content = GameDir::ReadFile(file);
  std::copy(bytes.begin(), bytes.end(), content.begin() + static_cast<std::ptrdiff_t>(position));
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(content.data()),
            static_cast<std::streamsize>(content.size()));
}

}  // namespace

void PutPlanetOddFriendlyCode(const std::filesystem::path& game) {
  Put(game / "pdata.hst", RecordStart(kPlanetOddFriendlyCode, kPlanetSize) + 4, {0x82, 0xDB, 0xE4});
}

void PutHostileCodeAndHull(const std::filesystem::path& game) {
  const std::size_t ship = RecordStart(demo::kShipHostileName, kShipSize);
  Put(game / "ship.hst", ship + 2, {0, 0});  // no owner
  Put(game / "ship.hst", ship + 4, {0x1B, ']', 0x9B});
  Put(game / "ship.hst", ship + 19, {demo::kHullHostileName, 0});
}

}  // namespace tarnwick::testing
