#include "editors/race_ship_list_editor.h"

#include <optional>
#include <string>

#include "console/console.h"
#include "editors/record_bytes.h"
#include "editors/shown_names.h"
#include "entry/change_field.h"
#include "entry/read_entry.h"
#include "files/game_files.h"
#include "gamedata/spec_names.h"
#include "records/race_list_record.h"
#include "rules/parse_number.h"
#include "screens/frame.h"
#include "screens/missing_files.h"

namespace tarnwick {

namespace {

// Draws race's list at the top of the screen, each slot's hull looked up by its low byte.
void DrawRaceShipList(std::int16_t race) {
  DrawFrame();
  WriteText("Now Editing the ");
  ShowRaceName(race);
  WriteText(" Ship List\r\n\r\n");
  HostFile.Seek(RecordPosition(kRaceListLayout, race));
  RecordBytes list{HostFile};
  for (const RecordField& slot : kRaceListLayout.fields) {
    WriteNumber(slot.slot);
    WriteText(slot.slot < 10 ? "  " : " ");
    const auto hull =
        static_cast<std::int16_t>(ScreenNumber(slot, ReadThrough(list, slot.spec.offset + 2)));
    WriteText(RaceListHullText(hull));
    if (hull == 0) WriteText("Empty                         ");
    WriteText(slot.slot % 2 == 1 ? " " : "\r\n");
  }
  MoveCursor(1, 20);
  WriteText("NOTE : Print out TARNWICK.DAT for complete list of ships.\r\n");
}

}  // namespace

void EditRaceShipList(std::int16_t race) {
  HostFile.Bind(std::string(kRaceListLayout.file_name));
  if (!HostFile.Open()) {
    ShowMissingFiles();
    return;
  }
  if (!SpecFileOpens(kRaceListHullSpec)) {
    ShowMissingFiles();
    HostFile.Close();
    return;
  }
  for (;;) {
    DrawRaceShipList(race);
    const std::optional<std::string> entry = ReadEntry(kRaceListLayout.code_prompt);
    if (!entry) break;
    // The journal names the slot by its number; the prompt shows it as typed ("Hull 05").
    const std::string slot = std::to_string(ParseNumber(*entry));
    const RecordField& row = *kRaceListLayout.choose_field(kRaceListLayout, slot);
    ChangeField(HostFile, kRaceListLayout, race, {row, slot, std::string(row.spec.label) + *entry});
  }
  HostFile.Close();
}

}  // namespace tarnwick
