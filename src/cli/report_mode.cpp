#include <cstdint>
#include <optional>
#include <string>

#include "cli/command_modes.h"
#include "cli/exit_status.h"
#include "cli/missing_file.h"
#include "cli/signals_held.h"
#include "files/byte_file.h"
#include "files/report_file.h"
#include "files/standard_output.h"
#include "game/game.h"
#include "gamedata/spec_names.h"
#include "records/race_list_record.h"
#include "special/ship_type_list_text.h"

namespace tarnwick {

namespace {

// The report's text from truehull.dat and hullspec.dat, opened for reading alone, as the
// report never writes them; nothing, with nothing read, when either is missing.
std::optional<std::string> ReportText() {
  Game game;
  ByteFile* race_lists = game.FileForReading(kRaceListLayout);
  if (race_lists == nullptr) return std::nullopt;
  ComponentNames& hulls = game.Components();
  if (!hulls.Present(kRaceListHullSpec)) return std::nullopt;
  return ShipTypeListText(*race_lists,
                          [&hulls](std::int16_t hull) {
                            return hull == 0 ? std::string() : hulls.Name(kRaceListHullSpec, hull);
                          },
                          {});
}

// The inputs are read before the signals are held, so that nothing which can wait holds them
// back.
bool ReportWritten() {
  const std::optional<std::string> text = ReportText();
  if (!text) return false;
  const PoliteSignalsHeld held;
  ReportTextFile report;
  ReplaceShipTypeList(report, *text);
  return true;
}

}  // namespace

int RunReport(const Arguments& arguments) {
  if (arguments.words.size() != 1) throw UsageError("report takes no operands");
  if (!ReportWritten()) {
    throw GameFileMissingHere("truehull.dat or hullspec.dat is missing", "hullspec.dat");
  }
  PrintOutWhileRead("wrote tarnwick.dat\n");
  return exit_status::kDone;
}

}  // namespace tarnwick
