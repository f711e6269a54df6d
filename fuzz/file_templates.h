// Plausible game files to start from: values a real game could hold, and bytes no field
// covers filled with a pattern, so that a stray write shows.
#pragma once

#include <cstddef>

#include "game_layout.h"

namespace tarnwick::fuzz {

// The file with records records, and its closing bytes.
Bytes WholeFile(const FileLayout& layout, std::size_t records);

// A names file as a game holds it: places, names and race names of its own, the places those
// of the ships of the same numbers.
Bytes WholeNamesFile(const NamesLayout& layout);

// nextturn.hst for turn 131, and a player's turn file without commands, made on the results
// of its stamp (current) or of the turn before.
Bytes NextTurnFile();
Bytes TurnFile(std::size_t player, bool current);

// Bytes that belong to no field, different at every position.
std::uint8_t PatternByte(std::size_t position);

}  // namespace tarnwick::fuzz
