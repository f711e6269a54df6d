#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "entry/field_spec.h"

namespace tarnwick {

inline constexpr std::int16_t kRaceListSize = 40;

// The field of list slot 1 to 20 that ChangeField writes, with the label the slot's prompt
// shows ("Hull 05"): two less than the slot's place in the list, as ChangeField adds the host
// files' prefix.
constexpr FieldSpec RaceListSlotField(int slot, std::string_view label) {
  return {"ST", static_cast<std::int16_t>(2 * slot - 4), 2, 3, 2, label};
}

// A slot's value as a change's journal keeps it: the hull number of its low byte.
std::string SlotValueText(std::span<const std::uint8_t> slot);

// Shows the twenty hull slots of race 1 to 11 in truehull.dat by name and puts another hull
// number into one slot at a time, until Esc.
void EditRaceShipList(std::int16_t race);

}  // namespace tarnwick
