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
#include "files/byte_file.h"
#include "files/open_files.h"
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
ByteFile& OpenForChange(OpenFiles& game, const RecordLayout& layout);

// The records a change names: one number, which must lie in the file whole, or many, of
// which those past the file's end are left out, with a warning where they were named.
std::vector<std::int32_t> ChosenRecords(ByteFile& file, const RecordLayout& layout,
                                        const std::string& word);

// The records --where left out of a change, as its plan asked of them (own passed).
using LeftOut = std::set<std::int32_t>;

// The command's --where, and own (the special menu's filter of a row, or unset), as one test
// of a record; each record the --where leaves out is noted in left_out, where given.
OnlyWhere RecordFilter(const RecordLayout& layout, const Arguments& arguments, OnlyWhere own,
                       std::shared_ptr<LeftOut> left_out = nullptr);

// Why a change that --where narrowed wrote nothing, for "nothing changed": " (--where left out
// ship 432)", " (--where left out 3 of 5 ships)"; empty where it left none out.
std::string LeftOutText(const RecordLayout& layout, const LeftOut& left_out, std::size_t asked);

}  // namespace tarnwick
