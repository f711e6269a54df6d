#include "special/ship_type_list.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "entry/read_entry.h"
#include "entry/read_host_byte.h"
#include "files/game_files.h"
#include "gamedata/spec_names.h"
#include "records/race_list_record.h"
#include "records/record_limits.h"
#include "screens/missing_files.h"

namespace tarnwick {

namespace {

constexpr std::array<std::string_view, 4> kOpeningLines = {
    "This DATA file should be printed out. I save space and time, within",
    "TARNWICK.EXE by use only numbers under SHIP TYPE (1-105 under ships)",
    "and HULL NUMBER (1-20 under starbases) and therefore you have to use",
    "this list to know what race\\ship you are editing.",
};

constexpr std::array<std::string_view, kRaceCount> kRaceHeaders = {
    "HULL The Solar Federation Ships        SHIP", "HULL The Lizards Ships                 SHIP",
    "HULL The Bird Mens Ships               SHIP", "HULL The Fascist Ships                 SHIP",
    "HULL The Privateers Ships              SHIP", "HULL The Cyborgs Ships (BORG RULE!!!)  SHIP",
    "HULL The Crystal People Ships          SHIP", "HULL The Evil Empire Ships             SHIP",
    "HULL The Robots Ships                  SHIP", "HULL The Rebels Ships                  SHIP",
    "HULL The Colonies Of Man Ships         SHIP",
};

void AddLine(std::string& report, std::string_view text) {
  report += text;
  report += "\r\n";
}

// The next slot of truehull.dat as one line: its number filling columns 1 to 6, then the
// hull's name and number, or "Empty".
void AddSlotLine(std::string& report, int slot) {
  const std::uint8_t hull = ReadHostByte();
  ReadHostByte();
  std::string line = std::to_string(slot);
  if (slot < 10) line += " ";
  line += "    ";
  line += RaceListHullText(hull);
  if (hull == 0) {
    line += "Empty";
  } else {
    line += "    ";
    line += std::to_string(hull);
  }
  AddLine(report, line);
}

// The report is gathered whole and written with one call: a write per piece of a line would
// cost more than all the look-ups.
std::string ReportText() {
  std::string report;
  for (std::string_view line : kOpeningLines) AddLine(report, line);
  AddLine(report, "");
  for (int race = 1; race <= kRaceCount; ++race) {
    WriteText(" ");
    WriteNumber(kRaceCount - race);
    AddLine(report, "");
    AddLine(report, kRaceHeaders[race - 1]);
    AddLine(report, "");
    for (int slot = 1; slot <= kSlotCount; ++slot) AddSlotLine(report, slot);
  }
  return report;
}

}  // namespace

std::optional<std::string> ShipTypeListText() {
  // The report only reads its inputs, so read-only copies of them do.
  HostFile.Bind(std::string(kRaceListLayout.file_name));
  if (!HostFile.OpenForReading()) return std::nullopt;
  if (!SpecFileOpens(kRaceListHullSpec)) {
    HostFile.Close();
    return std::nullopt;
  }
  MoveCursor(1, 22);
  WriteText("Creating a new TARNWICK.DAT.");
  std::string report = ReportText();
  HostFile.Close();
  return report;
}

void ReplaceShipTypeList(std::string_view text) {
  ReportFile.Bind("tarnwick.dat");
  ReportFile.Create();
  try {
    ReportFile.Write(text);
    ReportFile.Close();
  } catch (...) {
    // The old report stays whole; the program stops all the same.
    ReportFile.Discard();
    throw;
  }
}

void WriteShipTypeList() {
  const std::optional<std::string> report = ShipTypeListText();
  if (!report) {
    ShowMissingFiles();
    return;
  }
  ReplaceShipTypeList(*report);
  WaitForKey();
}

}  // namespace tarnwick
