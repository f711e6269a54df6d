// The game's component specification files: each kind's file and the shape of its records.
#pragma once

#include <cstdint>
#include <string_view>

namespace tarnwick {

// One kind of component: its file and the shape of its records.
struct SpecKind {
  std::string_view file_name;
  std::int16_t record_size;
  std::int16_t name_length;
};

// As the ship editor spells them.
inline constexpr SpecKind kEngineSpec = {"ENGSPEC.DAT", 66, 20};
inline constexpr SpecKind kHullSpec = {"HULLSPEC.DAT", 60, 30};
inline constexpr SpecKind kBeamSpec = {"BEAMSPEC.DAT", 36, 20};
inline constexpr SpecKind kTorpedoSpec = {"TORPSPEC.DAT", 38, 20};
// As the race lists and the report spell it; the same file.
inline constexpr SpecKind kRaceListHullSpec = {"hullspec.dat", 60, 30};

}  // namespace tarnwick
