#include "special/ship_type_list.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "console/console.h"
#include "entry/read_entry.h"
#include "entry/read_host_byte.h"
#include "files/game_files.h"
#include "gamedata/spec_names.h"
#include "screens/missing_files.h"

namespace tarnwick {

namespace {

constexpr int kRaces = 11;
constexpr int kSlots = 20;

constexpr std::array<std::string_view, 4> kOpeningLines = {
    "This DATA file should be printed out. I save space and time, within",
    "TARNWICK.EXE by use only numbers under SHIP TYPE (1-105 under ships)",
    "and HULL NUMBER (1-20 under starbases) and therefore you have to use",
    "this list to know what race\\ship you are editing.",
};

constexpr std::array<std::string_view, kRaces> kRaceHeaders = {
    "HULL The Solar Federation Ships        SHIP", "HULL The Lizards Ships                 SHIP",
    "HULL The Bird Mens Ships               SHIP", "HULL The Fascist Ships                 SHIP",
    "HULL The Privateers Ships              SHIP", "HULL The Cyborgs Ships (BORG RULE!!!)  SHIP",
    "HULL The Crystal People Ships          SHIP", "HULL The Evil Empire Ships             SHIP",
    "HULL The Robots Ships                  SHIP", "HULL The Rebels Ships                  SHIP",
    "HULL The Colonies Of Man Ships         SHIP",
};

void WriteLine(std::string_view text) {
  ReportFile.Write(text);
  ReportFile.EndLine();
}

// The next slot of truehull.dat as one line: its number filling columns 1 to 6, then the
// hull's name and number, or "Empty".
void WriteSlotLine(int slot) {
  const std::uint8_t hull = ReadHostByte();
  ReadHostByte();
  ReportFile.WriteNumber(slot);
  if (slot < 10) ReportFile.Write(" ");
  ReportFile.Write("    ");
  LookUpRaceListHull(NameOutput::kReport, hull);
  if (hull == 0) {
    ReportFile.Write("Empty");
  } else {
    ReportFile.Write("    ");
    ReportFile.WriteNumber(hull);
  }
  ReportFile.EndLine();
}

void WriteReport() {
  for (std::string_view line : kOpeningLines) WriteLine(line);
  WriteLine("");
  for (int race = 1; race <= kRaces; ++race) {
    WriteText(" ");
    WriteNumber(kRaces - race);
    WriteLine("");
    WriteLine(kRaceHeaders[race - 1]);
    WriteLine("");
    for (int slot = 1; slot <= kSlots; ++slot) WriteSlotLine(slot);
  }
  ReportFile.Close();
}

}  // namespace

bool CreateShipTypeList() {
  // The report only reads its inputs, so read-only copies of them do.
  HostFile.Bind("truehull.dat");
  if (!HostFile.OpenForReading()) return false;
  if (!TestSpecFile(kRaceListHullSpec)) {
    HostFile.Close();
    return false;
  }
  MoveCursor(1, 22);
  WriteText("Creating a new TARNWICK.DAT.");
  ReportFile.Bind("tarnwick.dat");
  ReportFile.Create();
  try {
    WriteReport();
  } catch (...) {
    // The old report stays whole; the program stops all the same.
    ReportFile.Discard();
    throw;
  }
  HostFile.Close();
  return true;
}

void WriteShipTypeList() {
  if (!CreateShipTypeList()) {
    ShowMissingFiles();
    return;
  }
  ReadEntry(0, 1, 0);
}

}  // namespace tarnwick
