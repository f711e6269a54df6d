// truehull.dat and hullspec.dat as tests build them, and the ship type list report that
// belongs to them, laid out line by line from its description rather than from the code.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game_dir.h"

namespace tarnwick::testing {

inline constexpr int kRaces = 11;
inline constexpr int kSlots = 20;

// Where slot s (1 to 20) of race r (1 to 11) lies in truehull.dat.
std::size_t SlotPosition(int race, int slot);
// The 440 bytes of eleven lists, each slot holding the word given for it.
Bytes RaceListFile(const std::function<std::uint16_t(int race, int slot)>& slot_word);
std::uint16_t SlotWord(const Bytes& race_lists, int race, int slot);

// Records of 60 bytes: each name padded with blanks to 30 bytes, then bytes that are no text.
Bytes HullSpecFile(const std::vector<std::string>& names);
// The 30 columns shown for hull number 1 to 255: its stored name, or "(unknown)" padded with
// blanks when its record does not lie wholly inside the file.
std::string ShownHullName(const Bytes& hull_specs, int hull);

// The whole report, CR LF line ends and all, for these two files.
std::string ExpectedShipTypeList(const Bytes& race_lists, const Bytes& hull_specs);

}  // namespace tarnwick::testing
