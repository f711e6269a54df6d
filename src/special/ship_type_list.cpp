#include "special/ship_type_list.h"

#include <string>

#include "console/console.h"
#include "entry/read_entry.h"
#include "files/game_files.h"
#include "gamedata/spec_names.h"
#include "records/race_list_record.h"
#include "records/record_limits.h"
#include "screens/missing_files.h"
#include "special/ship_type_list_text.h"

namespace tarnwick {

namespace {

// " 10" before the first race's list is read, down to " 0" before the last's.
void CountDown(int race) {
  WriteText(" ");
  WriteNumber(kRaceCount - race);
}

}  // namespace

void WriteShipTypeList() {
  // The report only reads its inputs, so read-only copies of them do.
  HostFile.Bind(std::string(kRaceListLayout.file_name));
  if (!HostFile.OpenForReading()) {
    ShowMissingFiles();
    return;
  }
  if (!SpecFileOpens(kRaceListHullSpec)) {
    HostFile.Close();
    ShowMissingFiles();
    return;
  }
  MoveCursor(1, 22);
  WriteText("Creating a new TARNWICK.DAT.");
  const std::string report = ShipTypeListText(HostFile, RaceListHullText, CountDown);
  HostFile.Close();
  ReplaceShipTypeList(ReportFile, report);
  WaitForKey();
}

}  // namespace tarnwick
