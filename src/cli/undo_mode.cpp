#include <optional>
#include <string>

#include "change/turns_in.h"
#include "cli/change_printed.h"
#include "cli/command_change.h"
#include "cli/command_modes.h"
#include "cli/exit_status.h"
#include "cli/game_records.h"
#include "cli/missing_file.h"
#include "cli/record_arguments.h"
#include "files/standard_output.h"
#include "journal/undo.h"

namespace tarnwick {

int RunUndo(const Arguments& arguments) {
  const std::vector<std::string>& words = arguments.words;
  if (words.size() > 2) throw UsageError("undo takes at most one change number");
  std::optional<std::uint32_t> change;
  if (words.size() == 2) change = ParseOneOrMore(words[1], "a change number");
  UndoResult result;
  // A change taken back alters the records of its races as much as one made.
  std::vector<std::string> turns_in;
  try {
    result = Undo(GameFieldPlace, change, arguments.force,
                  arguments.dry_run ? UndoRun::kRehearsal : UndoRun::kReal,
                  [&turns_in](const ChangeFields& fields) { turns_in = TurnsInWarnings(fields); });
  } catch (const UndoRefused& refusal) {
    throw CommandRefusal(exit_status::kUndoRefused, refusal.what());
  } catch (const GameFileMissing& missing) {
    throw GameFileMissingHere(missing.what(), missing.File(), RootHint::kOffered);
  }
  if (!result.warning.empty()) PrintError("tarnwick: " + result.warning + "\n");
  int status = 0;
  if (arguments.dry_run) {
    status = PrintRehearsal(result.rehearsed, "");
  } else {
    if (result.finished) {
      PrintError("tarnwick: change " + std::to_string(result.number) +
                 ", which had not reached the game files, is finished.\n");
    }
    status = PrintChangeNumber(result.number);
  }
  PrintWarnings(turns_in);
  return status;
}

}  // namespace tarnwick
