#include "editors/ship_component.h"

#include "console/console.h"
#include "files/game_files.h"

namespace tarnwick {

const ShipComponent* ShipComponentShown(Shown shown) {
  switch (shown) {
    case Shown::kEngineName:
      return &kShipEngine;
    case Shown::kHullName:
      return &kShipHull;
    case Shown::kBeamName:
      return &kShipBeam;
    case Shown::kTorpedoName:
      return &kShipTorpedo;
    default:
      return nullptr;
  }
}

void ShowShipComponent(const ShipComponent& component, RecordBytes& record, int offset) {
  OpenSpecFile(component.kind);
  const std::uint8_t number = ReadThrough(record, offset + 1)[offset];
  SetTextColour(component.none_colour);
  if (number == 0) {
    WriteText("None");
  } else {
    SetTextColour(component.name_colour);
    ShowSpecName(component.kind, number);
  }
  if (component.white_after) SetTextColour(dos_colour::kWhite);
  SpecFile.Close();
}

}  // namespace tarnwick
