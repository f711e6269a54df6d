// How the ship screen names its engine, hull, beam weapon and torpedo system.
#pragma once

#include "editors/record_bytes.h"
#include "editors/record_layout.h"
#include "gamedata/spec_names.h"
#include "text/dos_colours.h"

namespace tarnwick {

struct ShipComponent {
  SpecKind kind;
  int none_colour;   // set first; "None" is written in it
  int name_colour;   // a name's colour, and the marker's
  bool white_after;  // white is set again after the name
};

inline constexpr ShipComponent kShipEngine = {kEngineSpec, dos_colour::kRed, dos_colour::kWhite,
                                              true};
inline constexpr ShipComponent kShipHull = {kHullSpec, dos_colour::kRed, dos_colour::kWhite, true};
inline constexpr ShipComponent kShipBeam = {kBeamSpec, dos_colour::kGreen, dos_colour::kGreen,
                                            false};
inline constexpr ShipComponent kShipTorpedo = {kTorpedoSpec, dos_colour::kLightBlue,
                                               dos_colour::kLightBlue, false};

// The component a row of the ship's record names, or null for a row that names none.
const ShipComponent* ShipComponentShown(Shown shown);

// Opens the component's file, takes the number from the record byte at offset (read after
// the open, unless the drawing has it already), writes "None" for 0 or else the name, and
// closes the file. A file that cannot be opened stops the program, even for number 0.
void ShowShipComponent(const ShipComponent& component, RecordBytes& record, int offset);

}  // namespace tarnwick
