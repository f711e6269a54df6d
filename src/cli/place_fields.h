// The fields show takes from the game's names files rather than the record: a planet's name
// and place, and the planet a ship is at. They are read-only.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "cli/shown_field.h"
#include "gamedata/game_names.h"
#include "records/record_layout.h"

namespace tarnwick {

struct PlaceKey {
  std::string_view key;
  std::string_view label;
  bool text;              // a text, compared with =, != and ~ alone
  bool named;             // gives a name beside its number
  std::string_view file;  // the names file it comes from
};

// The kind's keys of these fields, in the order show prints them; none for most kinds.
std::span<const PlaceKey> PlaceKeys(const RecordLayout& layout);

// The fields of record number (from 1), its bytes whole: absent where a names file is
// missing or short, and a ship's planet absent where none lies at its place.
std::vector<ShownField> PlaceFields(const RecordLayout& layout, std::int16_t number,
                                    std::span<const std::uint8_t> record, GameNames& names);

}  // namespace tarnwick
