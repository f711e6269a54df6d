// The promises checked after every run: what may change in the game directory, how, and
// which run-time errors may stop a run. A broken promise aborts, so the fuzzer keeps the input.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "byte_rules.h"
#include "game_scene.h"
#include "journal/journal_change.h"
#include "journal_contents.h"
#include "scratch_dir.h"

namespace tarnwick::fuzz {

// A run-time error that stopped the program or a command, as its report names it.
struct RunError {
  int number;
  std::string place;
  bool injected = false;  // the failure the input asked for, as the program reports it
  // At a file its command was told to write, which may be anything, or nothing a file can be.
  bool at_output = false;
};

// What a run tells the oracle beyond the files it leaves.
struct RunFacts {
  std::vector<RunError> errors;  // that stopped a command or the program
  // The files a command was told to write besides the report (map -o), as told.
  std::set<std::string> written;
  // How the run's changes write a friendly code: the command line keeps its case, the screens'
  // prompt upper-cases it.
  CodeCase code_case = CodeCase::kUpper;
  // The changes made by restore, which give fields back what a snapshot kept, whatever it is.
  std::set<std::uint32_t> put_back;
  // The specification files the second game lacks: diff stops at one as show does.
  std::set<std::string> lacking_beside;
};

[[noreturn]] void Broken(const std::string& promise);

// The journal's text in the snapshot, its name found as the program finds it; nullopt for
// none, or a folder in its place.
std::optional<std::string> JournalText(const Snapshot& snapshot);
// The journal's changes, or nullopt for a text the program refuses to read.
std::optional<JournalContents> ParsedJournal(const std::string& text);

// Checks what a run left against what it was given, and gives the changes it journaled.
std::vector<JournalChange> CheckRun(const Snapshot& before, const Snapshot& after,
                                    JournalState journal, const RunFacts& facts);

// Whether each game file the change's commit names has the size and CRC-32 it records.
bool AsCommitted(const JournalChange& change, const Snapshot& snapshot);

// Whether some field of the change still holds its old bytes: of an undo the journal ends
// with, that it has not reached the game files, whatever else changed in them.
bool SomeFieldHoldsItsOldBytes(const JournalChange& change, const Snapshot& snapshot);

// After every change of a run was undone: the journal still agrees with the files, and each
// game file is byte for byte as before the run.
void CheckUndone(const Snapshot& before, const Snapshot& undone, JournalState journal,
                 const RunFacts& facts);

}  // namespace tarnwick::fuzz
