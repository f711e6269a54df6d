#include "editors/ship_component.h"

#include <array>

#include "console/console.h"
#include "editors/shown_names.h"
#include "text/dos_colours.h"

namespace tarnwick {

namespace {

// The component is known by the address of its SpecKind, so a copy of one would not match.
struct ComponentColours {
  const SpecKind* component;
  int none_colour;   // set first; "None" is written in it
  int name_colour;   // a name's colour, and the marker's
  bool white_after;  // white is set again after the name
};

constexpr std::array<ComponentColours, 4> kComponentColours = {{
    {&kEngineSpec, dos_colour::kRed, dos_colour::kWhite, true},
    {&kHullSpec, dos_colour::kRed, dos_colour::kWhite, true},
    {&kBeamSpec, dos_colour::kGreen, dos_colour::kGreen, false},
    {&kTorpedoSpec, dos_colour::kLightBlue, dos_colour::kLightBlue, false},
}};

// A component without a row gets the first row's colours, the engine's.
const ComponentColours& ColoursOf(const SpecKind& component) {
  for (const ComponentColours& colours : kComponentColours) {
    if (colours.component == &component) return colours;
  }
  return kComponentColours.front();
}

}  // namespace

void ShowShipComponent(const SpecKind& component, RecordBytes& record, int offset) {
  const ComponentColours& colours = ColoursOf(component);
  OpenSpecFile(component);
  // The span starts at the record's first byte, so the record offset is the index, and offset + 1
  // bytes must be in.
  const std::uint8_t number = ReadThrough(record, offset + 1)[offset];
  SetTextColour(colours.none_colour);
  if (number == 0) {
    WriteText("None");
  } else {
    SetTextColour(colours.name_colour);
    ShowSpecName(component, number);
  }
  // Beams and torpedoes leave their own colour set, which the next text inherits unless it sets
  // one.
  if (colours.white_after) SetTextColour(dos_colour::kWhite);
  CloseSpecFile();
}

}  // namespace tarnwick
