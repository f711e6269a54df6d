// What a changing mode reads from its words: KEY VALUE pairs, the records it names, its
// --where, and the game file it changes.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "change/change_plan.h"
#include "change/field_edits.h"
#include "cli/arguments.h"
#include "cli/shown_record.h"
#include "files/byte_file.h"
#include "game/game.h"
#include "records/record_layout.h"

namespace tarnwick {

// One KEY VALUE pair: the field it names and the value as typed.
struct CheckedPair {
  ChosenField field;
  std::string value;
};

// The pairs of words from first on; a field unknown or named twice is a UsageError.
std::vector<CheckedPair> CheckPairs(const RecordLayout& layout,
                                    const std::vector<std::string>& words, std::size_t first);

// The layout's file, open for the change; one that cannot be opened so is status 5, with its
// reason.
ByteFile& OpenForChange(Game& game, const RecordLayout& layout);

// The records a change names: one number, which must lie in the file whole, or many, of
// which those past the file's end are left out, with a warning where they were named (of
// "all", HeldIfAll keeps those that hold something).
// A kind continued in another file (minefields past 500) counts that file's records too.
std::vector<std::int32_t> ChosenRecords(Game& game, ByteFile& file, const RecordLayout& layout,
                                        const std::string& word);

// The records --where left out of a change, as its plan asked of them.
using LeftOut = std::set<std::int32_t>;

// The command's --where as one test of a record, made once for the command, the names files
// and component names looked up in the game's; unset for none. Each record it leaves out is noted
// in left_out, where given.
OnlyWhere RecordFilter(const RecordLayout& layout, const Arguments& arguments, RunNames names,
                       std::shared_ptr<LeftOut> left_out = nullptr);

// The test "all" makes of a record as the change finds it: it holds something; unset for a
// number, a range or a list, which name their records exactly.
OnlyWhere HeldIfAll(const RecordLayout& layout, const std::string& word);

// A record passes both tests; an unset one passes every record. The second is asked only of a
// record the first passes.
OnlyWhere BothOf(OnlyWhere first, OnlyWhere second);

// Why a change that --where narrowed wrote nothing, for "nothing changed": " (--where left out
// ship 432)", " (--where left out 3 of 5 ships)"; empty where it left none out.
std::string LeftOutText(const RecordLayout& layout, const LeftOut& left_out, std::size_t asked);

}  // namespace tarnwick
