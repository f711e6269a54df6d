#include "special/ship_type_list_text.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/record_limits.h"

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

// The next slot of the race lists as one line: its number filling columns 1 to 6, then the
// hull's name and number, or "Empty".
void AddSlotLine(std::string& report, ByteFile& race_lists, const HullName& hull_name, int slot) {
  const std::uint8_t hull = race_lists.ReadByte();
  race_lists.ReadByte();
  std::string line = std::to_string(slot);
  if (slot < 10) line += " ";
  line += "    ";
  line += hull_name(hull);
  if (hull == 0) {
    line += "Empty";
  } else {
    line += "    ";
    line += std::to_string(hull);
  }
  AddLine(report, line);
}

}  // namespace

// The report is gathered whole and written with one call: a write per piece of a line would
// cost more than all the look-ups.
std::string ShipTypeListText(ByteFile& race_lists, const HullName& hull_name,
                             const RaceCountdown& countdown) {
  std::string report;
  for (std::string_view line : kOpeningLines) AddLine(report, line);
  AddLine(report, "");
  for (int race = 1; race <= kRaceCount; ++race) {
    if (countdown) countdown(race);
    AddLine(report, "");
    AddLine(report, kRaceHeaders[race - 1]);
    AddLine(report, "");
    for (int slot = 1; slot <= kSlotCount; ++slot) {
      AddSlotLine(report, race_lists, hull_name, slot);
    }
  }
  return report;
}

void ReplaceShipTypeList(ReportTextFile& report, std::string_view text) {
  // The old report stays whole where this fails; the program stops all the same.
  ReplaceWhole(report, "tarnwick.dat", text);
}

}  // namespace tarnwick
