// A record as its screen shows it, field by field, as texts for the command line.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "editors/record_layout.h"

namespace tarnwick {

// One field as the screen shows it. Texts are CP437 bytes, turned into glyphs when printed.
struct ShownField {
  std::string code;   // as the prompt takes it ("RA", "H5"); empty for a field without one
  int slot = 0;       // a storage slot's number; 0 for none
  std::string label;  // the "EDITING " text for a coded field, else the screen's label
  std::string value;
  bool numeric = true;              // the value is a number, not a text
  std::optional<std::string> name;  // a race, a component, "None"...; nullopt where none shows
};

// Every field of the record the layout draws, in drawing order, from its bytes. Component
// names are looked up in their files as the screen does.
std::vector<ShownField> ShownFields(const RecordLayout& layout,
                                    std::span<const std::uint8_t> record);

// Twenty slots of a race's list: the slot, its hull number, and the hull's name or "Empty".
std::vector<ShownField> ShownRaceList(std::span<const std::uint8_t> list);

}  // namespace tarnwick
