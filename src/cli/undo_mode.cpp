#include <limits>
#include <string>

#include "cli/command_modes.h"
#include "cli/exit_status.h"
#include "cli/game_records.h"
#include "files/standard_output.h"
#include "journal/undo.h"

namespace tarnwick {

namespace {

std::uint32_t ChangeNumber(const std::string& word) {
  std::uint64_t number = 0;
  for (const char c : word) {
    if (c < '0' || c > '9' || number > std::numeric_limits<std::uint32_t>::max()) break;
    number = number * 10 + static_cast<std::uint64_t>(c - '0');
  }
  const bool digits_only =
      !word.empty() && word.find_first_not_of("0123456789") == std::string::npos;
  if (!digits_only || number == 0 || number > std::numeric_limits<std::uint32_t>::max()) {
    throw UsageError("a change number must be 1 or more, not '" + word + "'");
  }
  return static_cast<std::uint32_t>(number);
}

}  // namespace

int RunUndo(const Arguments& arguments) {
  const std::vector<std::string>& words = arguments.words;
  if (words.size() > 2) throw UsageError("undo takes at most one change number");
  std::optional<std::uint32_t> change;
  if (words.size() == 2) change = ChangeNumber(words[1]);
  try {
    const UndoResult result = Undo(GameFieldPlace, change, arguments.force);
    if (!result.warning.empty()) PrintError("tarnwick: " + result.warning + "\n");
    if (result.finished) {
      PrintError("tarnwick: change " + std::to_string(result.number) +
                 ", which had not reached the game files, is finished.\n");
    }
    PrintOut(std::to_string(result.number) + "\n");
  } catch (const UndoRefused& refusal) {
    throw CommandRefusal(exit_status::kUndoRefused, refusal.what());
  } catch (const GameFileMissing& missing) {
    throw CommandRefusal(exit_status::kFileMissing, missing.what());
  }
  return exit_status::kDone;
}

}  // namespace tarnwick
