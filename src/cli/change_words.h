// What a changing mode reads from its words: KEY VALUE pairs, the records it names, its
// --where, and the game file it changes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "change/change_plan.h"
#include "change/field_edits.h"
#include "cli/arguments.h"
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
std::vector<std::int32_t> ChosenRecords(ByteFile& file, const RecordLayout& layout,
                                        const std::string& word);

// The command's --where as one test of a record, made once for the command, the names files
// looked up in the game's names; unset for none.
OnlyWhere RecordFilter(const RecordLayout& layout, const Arguments& arguments, GameNames& names);

// The test "all" makes of a record as the change finds it: it holds something; unset for a
// number, a range or a list, which name their records exactly.
OnlyWhere HeldIfAll(const RecordLayout& layout, const std::string& word);

// A record passes both tests; an unset one passes every record.
OnlyWhere BothOf(OnlyWhere first, OnlyWhere second);

}  // namespace tarnwick
