// What both fuzz targets do around a run of the program.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game_scene.h"
#include "oracle.h"
#include "scratch_dir.h"

namespace tarnwick::fuzz {

// TARNWICK_JOURNAL=off for the length of a run whose scene asks for it.
class JournalSetting {
 public:
  explicit JournalSetting(JournalState journal);
  ~JournalSetting();
  JournalSetting(const JournalSetting&) = delete;
  JournalSetting& operator=(const JournalSetting&) = delete;
};

// The error a report "Runtime error NNN at PLACE." names, or nullopt for another text.
std::optional<RunError> ErrorReported(const std::string& report);

// Closes whatever the program's global files hold open after a run was cut short.
void CloseProgramFiles();

struct CommandResult {
  int status;
  std::string errors;  // what it wrote to standard error
  std::string output;  // what it wrote to standard output, where kept
};

// Runs the command line on the words, in-process, input on its standard input; its standard
// output is kept or thrown away.
CommandResult RunCommand(const std::vector<std::string>& words, std::string_view input = {},
                         bool keep_output = false);

// The run-time error a command that gave status 1 reported on standard error; a command that
// reported none breaks a promise.
RunError ReportedError(const CommandResult& result);

// After a run was killed: the next undo takes back or finishes what the kill left, and an
// undo cut short is finished byte for byte, nothing appended. Gives the run-time error it
// reported, if any, for the oracle to judge.
std::optional<RunError> RecoverFromKill(const ScratchDir& dir);

// Takes back every change of the run that is not yet taken back, the latest first, with the
// command line's undo; each must be done. False when the files cannot be brought back as they
// were before the run: the run itself took back a change from before it, or took one of its
// own back out of turn while a later change to the same bytes stood, or a field holds neither
// bytes of a change still to undo.
bool UndoRunChanges(const std::vector<JournalChange>& changes, const ScratchDir& dir);

// What a run's script is given, and what it tells the oracle.
struct RunContext {
  const ScratchDir& dir;
  const Snapshot& before;       // the directory as the run found it
  std::string apply_input;      // in kApplyInput, and on each command's standard input
  bool input_as_shown = false;  // show's own output of the game as it was, not edited
  RunFacts facts;
};

// One fuzz input: the game directory it describes, the run of its script, then the oracle
// on the files and the undo of every change the run made.
using RunScript = void (*)(std::span<const std::uint8_t> script, RunContext& run);
void FuzzOneInput(std::span<const std::uint8_t> input, RunScript run);

}  // namespace tarnwick::fuzz
