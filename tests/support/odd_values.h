// Values no host writes, put into a demo game for the tests of how the screens and the
// command line show them; the demo game itself holds none, so that check finds nothing in it.
#pragma once

#include <filesystem>

namespace tarnwick::testing {

// A planet's friendly code of high bytes: 0x82 0xDB 0xE4.
inline constexpr int kPlanetOddFriendlyCode = 13;
void PutPlanetOddFriendlyCode(const std::filesystem::path& game);

// The demo game's ship of a hostile name (demo::kShipHostileName) given the friendly code
// ESC ] 0x9B and the hull of a hostile name (demo::kHullHostileName), which no race's list
// holds: a ship struck from the game, its bytes left, as another tool may leave one.
void PutHostileCodeAndHull(const std::filesystem::path& game);

}  // namespace tarnwick::testing
