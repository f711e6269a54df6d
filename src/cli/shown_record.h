// A record as its screen shows it, field by field, as texts for the command line.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "records/record_layout.h"

namespace tarnwick {

// One field as the screen shows it. Texts are CP437 bytes, turned into glyphs when printed.
struct ShownField {
  std::string code;   // as the command line takes it ("RA", "H5", a slot's "5"); empty for none
  int slot = 0;       // a storage slot's number; 0 for none
  std::string label;  // the "EDITING " text for a coded field, else the screen's label
  std::string value;
  bool numeric = true;              // the value is a number, not a text
  std::optional<std::string> name;  // a race, a component, "None"...; nullopt where none shows
};

// Every field of the record the layout draws, in drawing order, from its bytes. Component
// names are looked up in their files as the screen does; a race list's slots by their hulls'
// names, or "Empty".
std::vector<ShownField> ShownFields(const RecordLayout& layout,
                                    std::span<const std::uint8_t> record);

}  // namespace tarnwick
