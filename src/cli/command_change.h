// A command's change: the edits of its typed values, planned, held to the host's limits, then
// rehearsed or made, and told on standard output and standard error.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "change/change_plan.h"
#include "change/typed_edits.h"
#include "cli/arguments.h"
#include "game/game.h"
#include "rules/host_limits.h"

namespace tarnwick {

// The edits of the values into the file's records, by the command line's rules; a value
// refused is the CommandRefusal of status 3, naming the record where the change has more than
// one (one_record false) and the field as named, where that is not its code (a race list's
// slot), and saying why.
std::vector<Edit> CommandEdits(ByteFile& file, const RecordLayout& layout,
                               std::span<const TypedValue> values, bool one_record,
                               SpecTables& specs, const std::string& named = "");

// With --dry-run, prints what the change would write, field by field, then their count, with
// nothing written and the journal left alone; otherwise makes it and prints its number. What
// check would find in the records it changes after it and not before, and each turn file in
// of a race whose records it alters (TurnsInWarnings), is told as warnings on standard error
// (summed up, or each with --verbose), or with --strict refuses the change (status 3) before
// anything is written. A ship's place and owner go into the game's
// shipxy.hst too, where it has one, in the same change. A change that writes nothing says so,
// and why_nothing (where set, asked once the change is planned) why.
int CarryOut(std::span<const Edit> edits, const Arguments& arguments, Game& game,
             const std::function<std::string()>& why_nothing = {});

// Each line told on standard error as a warning, in one write.
void PrintWarnings(const std::vector<std::string>& lines);

// A change decided from the records' bytes: its edits, and the record it makes (0 for none),
// whose number is printed in place of the change's.
struct DecidedChange {
  std::vector<Edit> edits;
  std::int32_t made_record = 0;
  std::vector<RawEdit> raw = {};  // bytes beside the fields (DecidedEdits)
  bool copies_as_given = false;
};
using DecideChange = std::function<DecidedChange()>;

// What a mode warns of in a plan besides the host's limits, looked at under the journal's
// lock: told, and refused under --strict, as they are.
using PlanWarnings = std::function<std::vector<std::string>(const Plan& plan)>;

// The same for a change that decides what it writes from the records' bytes: decide is called
// under the journal's lock (MakeChange's EditsDecided), for a dry run as for the real one.
int CarryOut(const DecideChange& decide, const Arguments& arguments, Game& game,
             const PlanWarnings& warn = {});

}  // namespace tarnwick
