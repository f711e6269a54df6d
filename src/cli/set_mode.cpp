#include <memory>
#include <string>
#include <vector>

#include "change/change_plan.h"
#include "change/field_edits.h"
#include "cli/command_change.h"
#include "cli/command_modes.h"
#include "cli/exit_status.h"
#include "cli/missing_file.h"
#include "cli/record_arguments.h"
#include "cli/record_filter.h"
#include "cli/record_selection.h"
#include "files/open_files.h"
#include "files/standard_output.h"
#include "records/field_keys.h"
#include "records/planet_record.h"
#include "records/race_list_record.h"
#include "records/record_kinds.h"
#include "rules/entry_keys.h"
#include "special/bulk_changes.h"
#include "text/glyph_text.h"
#include "text/quoted.h"

namespace tarnwick {

namespace {

// The code prompt takes printable keys alone, and no more of them than it reads: a code with
// any other byte, or a longer one, is none it could match, and its journal line, which shows
// such a byte as a glyph, would name no field to undo.
bool TypedAtThePrompt(std::string_view code, const EntryPrompt& prompt) {
  return code.size() <= static_cast<std::size_t>(prompt.digits) && IsPrintableAscii(code);
}

// One KEY VALUE pair: the field it names and the value as typed.
struct CheckedPair {
  ChosenField field;
  std::string value;
};

std::vector<CheckedPair> CheckPairs(const RecordLayout& layout,
                                    const std::vector<std::string>& words, std::size_t first) {
  std::vector<CheckedPair> pairs;
  for (std::size_t i = first; i + 1 < words.size(); i += 2) {
    // A key as written; a code as the screen's prompt would take it.
    const bool key = FindKeyField(layout, words[i]) != nullptr;
    const std::string code = key ? words[i] : NormalisedEntry(words[i], layout.code_prompt.kind);
    const RecordField* row = key || TypedAtThePrompt(words[i], layout.code_prompt)
                                 ? ChooseCommandField(layout, code)
                                 : nullptr;
    if (row == nullptr) throw UsageError("no field has the code " + Quoted(words[i]));
    for (const CheckedPair& earlier : pairs) {
      if (&earlier.field.row == row) throw UsageError("the field " + code + " is set twice");
    }
    pairs.push_back({{*row, code, FieldLabel(*row)}, words[i + 1]});
  }
  return pairs;
}

ByteFile& OpenForChange(OpenFiles& game, const RecordLayout& layout) {
  ByteFile* file = game.Find(std::string(layout.file_name));
  if (file == nullptr) {
    throw GameFileMissingHere(std::string(layout.file_name) + " is missing or not writable");
  }
  return *file;
}

std::string Count(std::size_t count, std::string_view what) {
  return std::to_string(count) + " " + std::string(what) + (count == 1 ? "" : "s");
}

// The records a change names: one number, which must lie in the file whole, or many, of
// which those past the file's end are left out, with a warning where they were named.
std::vector<std::int32_t> ChosenRecords(ByteFile& file, const RecordLayout& layout,
                                        const std::string& word) {
  if (NamesOneRecord(word)) return {ParseRecordNumber(layout, word)};
  const std::vector<std::int16_t> asked = ParseRecordSelection(layout, word);
  const std::int32_t whole = LastWholeRecord(file, layout);
  std::vector<std::int32_t> records;
  for (const std::int16_t record : asked) {
    if (record <= whole) records.push_back(record);
  }
  if (records.size() < asked.size() && word != "all") {
    PrintError("tarnwick: " + std::string(layout.file_name) + " holds " +
               Count(static_cast<std::size_t>(whole), "whole record") + "; " +
               Count(asked.size() - records.size(), "record") +
               " asked for lie past its end and are left out\n");
  }
  return records;
}

// The command's --where, and for every planet at once the special menu's own filter of the
// row, as one test of a record.
OnlyWhere RecordFilter(const RecordLayout& layout, const Arguments& arguments, OnlyWhere own) {
  std::vector<FieldCondition> conditions;
  for (const std::string& condition : arguments.where) {
    conditions.push_back(ParseCondition(layout, condition));
  }
  if (conditions.empty()) return own;
  auto names = std::make_shared<GameNames>();
  return [&layout, conditions = std::move(conditions), names, own = std::move(own)](
             std::int32_t record, std::span<const std::uint8_t> bytes) {
    return (!own || own(record, bytes)) &&
           MeetsAll(conditions, layout, static_cast<std::int16_t>(record), bytes, *names);
  };
}

int SetRecords(const RecordLayout& layout, const Arguments& arguments) {
  const std::vector<std::string>& words = arguments.words;
  if (words.size() < 5 || words.size() % 2 == 0) throw UsageError("set needs KEY VALUE pairs");
  const bool all = words[2] == "all";
  if (!NamesOneRecord(words[2])) ParseRecordSelection(layout, words[2]);
  std::vector<CheckedPair> pairs = CheckPairs(layout, words, 3);

  OpenFiles game(OpenFiles::Access::kReadWrite);
  ByteFile& file = OpenForChange(game, layout);
  const std::vector<std::int32_t> records = ChosenRecords(file, layout, words[2]);
  const bool one = NamesOneRecord(words[2]);
  std::vector<TypedValue> values;
  values.reserve(records.size() * pairs.size());
  for (const CheckedPair& pair : pairs) {
    // Every planet at once is the special menu's bulk change, and touches what it touches.
    const OnlyWhere only_where = RecordFilter(
        layout, arguments,
        all && &layout == &kPlanetLayout ? AllPlanetsFilter(pair.field.row) : OnlyWhere{});
    const std::string label = (one ? pair.field.code : "") + pair.field.label;
    for (const std::int32_t record : records) {
      values.push_back({record, &pair.field.row, pair.field.code, label, pair.value, only_where});
    }
  }
  SpecTables specs;
  RaceLists lists;
  HostFiles files{specs, lists};
  return CarryOut(CommandEdits(file, layout, values, one, specs), arguments, files);
}

int SetRaceLists(const Arguments& arguments) {
  const std::vector<std::string>& words = arguments.words;
  if (words.size() != 5) throw UsageError("set racelist takes R SLOT HULL");
  if (!NamesOneRecord(words[2])) ParseRecordSelection(kRaceListLayout, words[2]);
  const std::int16_t slot = ParseCount(words[3], 1, kSlotCount, "a slot");
  const std::string code = std::to_string(slot);
  const RecordField& row = *kRaceListLayout.choose_field(kRaceListLayout, code);
  // As the list screen names it: the slot as typed.
  const std::string label = std::string(row.spec.label) + words[3];

  OpenFiles game(OpenFiles::Access::kReadWrite);
  ByteFile& file = OpenForChange(game, kRaceListLayout);
  const OnlyWhere only_where = RecordFilter(kRaceListLayout, arguments, {});
  std::vector<TypedValue> values;
  for (const std::int32_t race : ChosenRecords(file, kRaceListLayout, words[2])) {
    values.push_back({race, &row, code, label, words[4], only_where});
  }
  SpecTables specs;
  RaceLists lists;
  HostFiles files{specs, lists};
  return CarryOut(CommandEdits(file, kRaceListLayout, values, NamesOneRecord(words[2]), specs,
                               "slot " + words[3]),
                  arguments, files);
}

}  // namespace

int RunSet(const Arguments& arguments) {
  const std::vector<std::string>& words = arguments.words;
  if (words.size() < 3) throw UsageError("set needs a kind of record and its number");
  const RecordLayout* layout = FindRecordKind(words[1]);
  if (layout == nullptr) throw UsageError("unknown kind of record " + Quoted(words[1]));
  if (layout == &kRaceListLayout) return SetRaceLists(arguments);
  return SetRecords(*layout, arguments);
}

}  // namespace tarnwick
