// How often the runs of one process reached each mode of the command line, met each kind of
// fault and wrote each game file. Each fuzzing process (libFuzzer's jobs are processes of their
// own) writes its counts at its exit into a file of its own in the folder that TARNWICK_FUZZ_COUNTS
// names, for run_fuzzers.sh to add up; without it nothing is written.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "fault_injection.h"
#include "journal/journal_change.h"

namespace tarnwick::fuzz {

// One run's modes: those it ran, and those of them that ended in their own success (0, or 7
// for check and diff).
void CountModes(const std::set<std::string>& reached, const std::set<std::string>& done);

// One command's word of a turn that is in: a warning, or a refusal under --strict.
enum class TurnInSaid { kWarned, kRefused };
void CountTurnIn(TurnInSaid said);

// One run's own changes: each game file they wrote (by its name in lower case) counted once.
void CountFilesWritten(const std::vector<JournalChange>& changes);

// One run's fault: counted by its name where it fired.
void CountFault(const FaultPlan& plan, bool fired);

}  // namespace tarnwick::fuzz
