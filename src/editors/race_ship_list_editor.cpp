#include "editors/race_ship_list_editor.h"

#include <string>

#include "console/console.h"
#include "entry/change_field.h"
#include "entry/parse_number.h"
#include "entry/read_entry.h"
#include "entry/read_host_byte.h"
#include "files/game_files.h"
#include "gamedata/spec_names.h"
#include "gamedata/value_names.h"
#include "screens/frame.h"
#include "screens/missing_files.h"

namespace tarnwick {

namespace {

constexpr int kSlots = 20;

// Draws race's list at the top of the screen, each slot's hull looked up by its low byte.
void DrawRaceShipList(std::int16_t race) {
  DrawFrame();
  WriteText("Now Editing the ");
  ShowRaceName(race);
  WriteText(" Ship List\r\n\r\n");
  HostFile.Seek(static_cast<std::uint32_t>(race - 1) * kRaceListSize);
  for (int slot = 1; slot <= kSlots; ++slot) {
    WriteNumber(slot);
    WriteText(slot < 10 ? "  " : " ");
    const std::uint8_t hull = ReadHostByte();
    ReadHostByte();
    LookUpRaceListHull(NameOutput::kScreen, hull);
    if (hull == 0) WriteText("Empty                         ");
    WriteText(slot % 2 == 1 ? " " : "\r\n");
  }
  MoveCursor(1, 20);
  WriteText("NOTE : Print out TARNWICK.DAT for complete list of ships.\r\n");
}

}  // namespace

std::string SlotValueText(std::span<const std::uint8_t> slot) {
  // The list shows a slot by its hull's name; the journal keeps the hull number.
  return std::to_string(slot[0]);
}

void EditRaceShipList(std::int16_t race) {
  HostFile.Bind("truehull.dat");
  if (!HostFile.Open()) {
    ShowMissingFiles();
    return;
  }
  if (!TestSpecFile(kRaceListHullSpec)) {
    ShowMissingFiles();
    HostFile.Close();
    return;
  }
  for (;;) {
    DrawRaceShipList(race);
    const std::string entry = ReadEntry(6, 2, 2);
    if (entry == "-1") break;
    const std::string label = "Hull " + entry;
    ChangeField(race, kRaceListSize, RaceListSlotField(ParseNumber(entry), label), SlotValueText);
  }
  HostFile.Close();
}

}  // namespace tarnwick
