#include <string>
#include <vector>

#include "cli/change_printed.h"
#include "cli/command_entry.h"
#include "cli/command_modes.h"
#include "cli/exit_status.h"
#include "cli/missing_file.h"
#include "cli/quoted.h"
#include "cli/record_arguments.h"
#include "entry/accepted_values.h"
#include "entry/entry_keys.h"
#include "entry/field_edits.h"
#include "files/game_files.h"
#include "files/standard_output.h"
#include "journal/field_reader.h"
#include "records/field_keys.h"
#include "records/planet_record.h"
#include "records/race_list_record.h"
#include "records/record_kinds.h"
#include "records/record_limits.h"
#include "special/bulk_changes.h"
#include "text/glyph_text.h"

namespace tarnwick {

namespace {

// The code prompt takes printable keys alone, and no more of them than it reads: a code with
// any other byte, or a longer one, is none it could match, and its journal line, which shows
// such a byte as a glyph, would name no field to undo.
bool TypedAtThePrompt(std::string_view code, const EntryPrompt& prompt) {
  return code.size() <= static_cast<std::size_t>(prompt.digits) && IsPrintableAscii(code);
}

// named: what the caller typed to pick the field, so the message quotes the pair as given,
// then says why it is refused where that is more than what the field takes.
std::string Entry(const FieldSpec& field, std::string_view named, const std::string& value) {
  const std::optional<std::string> entry = CommandEntry(field, value);
  if (!entry) {
    const std::string reason = RefusalReason(field, value);
    throw CommandRefusal(exit_status::kValueRefused,
                         std::string(named) + " " + TypedText(value) + ": refused; " +
                             (reason.empty() ? "" : reason + "; ") + "the field takes " +
                             AcceptedValuesText(field));
  }
  return *entry;
}

// One CODE VALUE pair, checked: the field it names and the entry its value stands for.
struct CheckedPair {
  ChosenField field;
  std::string entry;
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
    const std::string entry = Entry(row->field, code, words[i + 1]);
    pairs.push_back({{*row, code, FieldLabel(*row)}, entry});
  }
  return pairs;
}

void OpenForChange(const RecordLayout& layout) {
  HostFile.Bind(std::string(layout.file_name));
  if (!HostFile.Open()) {
    throw GameFileMissingHere(std::string(layout.file_name) + " is missing or not writable");
  }
}

// What the change would write, field by field, with nothing written and the journal left
// alone: a field that holds its new bytes already, or that the change would pass over, is no
// change.
int Rehearse(const RecordLayout& layout, const std::vector<FieldEdit>& edits) {
  std::string text;
  FieldReader now;  // the fields of every planet in one read, as the change itself reads them
  for (const FieldEdit& edit : edits) {
    const std::vector<std::uint8_t> old =
        now.Read(*edit.file, edit.position, edit.new_bytes.size());
    if ((edit.only_where && !edit.only_where(old)) || old == edit.new_bytes) continue;
    text += std::string(layout.kind) + "\t" + std::to_string(edit.record) + "\t" +
            GlyphText(edit.code) + "\t" + GlyphText(edit.show(old)) + "\t" +
            GlyphText(edit.show(edit.new_bytes)) + "\n";
  }
  HostFile.Close();
  // It only prints, as show does: a reader that stops early is no failure.
  PrintOutWhileRead(text.empty() ? "nothing would change\n" : text);
  return exit_status::kDone;
}

int Apply(const std::vector<FieldEdit>& edits) {
  const ChangeResult result = ApplyChange(edits);
  HostFile.Close();
  if (!result.warning.empty()) PrintError("tarnwick: " + result.warning + "\n");
  return PrintChangeNumber(result.number);
}

int SetRecord(const RecordLayout& layout, const std::vector<std::string>& words, bool dry_run) {
  const bool all = words[2] == "all";
  if (all && &layout != &kPlanetLayout) throw UsageError("'all' is for planets only");
  const std::int16_t record =
      all ? kAllRecords : ParseCount(words[2], 1, layout.record_count, "a record number");
  if (words.size() < 5 || words.size() % 2 == 0) throw UsageError("set needs CODE VALUE pairs");
  if (all && words.size() != 5) throw UsageError("set ... all takes one CODE VALUE pair");
  std::vector<CheckedPair> pairs = CheckPairs(layout, words, 3);

  OpenForChange(layout);
  std::vector<FieldEdit> edits;
  for (CheckedPair& pair : pairs) {
    // Every planet at once is the special menu's bulk change, and touches what it touches.
    if (all) pair.field.only_where = AllPlanetsFilter(pair.field.row);
    std::vector<FieldEdit> pair_edits =
        FieldEdits(HostFile, layout, record, pair.field, pair.entry);
    edits.insert(edits.end(), pair_edits.begin(), pair_edits.end());
  }
  return dry_run ? Rehearse(layout, edits) : Apply(edits);
}

int SetRaceList(const std::vector<std::string>& words, bool dry_run) {
  if (words.size() != 5) throw UsageError("set racelist takes R SLOT HULL");
  const std::int16_t race = ParseRace(words[2]);
  const std::int16_t slot = ParseCount(words[3], 1, kSlotCount, "a slot");
  const std::string code = std::to_string(slot);
  const RecordField& row = *kRaceListLayout.choose_field(kRaceListLayout, code);
  const std::string entry = Entry(row.field, "slot " + words[3], words[4]);
  // As the list screen names it: the slot as typed.
  const ChosenField field{row, code, std::string(row.field.label) + words[3]};

  OpenForChange(kRaceListLayout);
  const std::vector<FieldEdit> edits = FieldEdits(HostFile, kRaceListLayout, race, field, entry);
  return dry_run ? Rehearse(kRaceListLayout, edits) : Apply(edits);
}

}  // namespace

int RunSet(const Arguments& arguments) {
  const std::vector<std::string>& words = arguments.words;
  if (words.size() < 3) throw UsageError("set needs a kind of record and its number");
  const RecordLayout* layout = FindRecordKind(words[1]);
  if (layout == nullptr) throw UsageError("unknown kind of record " + Quoted(words[1]));
  if (layout == &kRaceListLayout) return SetRaceList(words, arguments.dry_run);
  return SetRecord(*layout, words, arguments.dry_run);
}

}  // namespace tarnwick
