#include <string>
#include <vector>

#include "cli/command_entry.h"
#include "cli/command_modes.h"
#include "cli/exit_status.h"
#include "cli/game_records.h"
#include "cli/record_arguments.h"
#include "editors/race_ship_list_editor.h"
#include "entry/field_edits.h"
#include "files/game_files.h"
#include "files/standard_output.h"

namespace tarnwick {

namespace {

// One CODE VALUE pair, checked: the field it names and the entry its value stands for.
struct CheckedPair {
  const RecordField* row = nullptr;
  std::string code;
  std::string label;
  std::string entry;
};

std::string UpperCase(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// The code prompt takes printable keys alone: a code with any other byte is none it could
// match, and its journal line, which shows that byte as a glyph, would name no field to undo.
bool TypedAtThePrompt(const std::string& code) {
  for (const char c : code) {
    if (c < 32 || c > 126) return false;
  }
  return true;
}

// named: what the caller typed to pick the field, so the message quotes the pair as given.
std::string Entry(const FieldSpec& field, std::string_view named, const std::string& value) {
  const std::optional<std::string> entry = CommandEntry(field, value);
  if (!entry) {
    throw CommandRefusal(
        exit_status::kValueRefused,
        std::string(named) + " " + value + ": refused; the field takes " + FieldLegend(field));
  }
  return *entry;
}

std::vector<CheckedPair> CheckPairs(const RecordEditor& editor,
                                    const std::vector<std::string>& words, std::size_t first) {
  std::vector<CheckedPair> pairs;
  for (std::size_t i = first; i + 1 < words.size(); i += 2) {
    CheckedPair pair;
    pair.code = UpperCase(words[i]);
    if (TypedAtThePrompt(pair.code)) pair.row = editor.choose_field(editor.layout, pair.code);
    if (pair.row == nullptr) throw UsageError("no field has the code '" + words[i] + "'");
    for (const CheckedPair& earlier : pairs) {
      if (earlier.row == pair.row) throw UsageError("the field " + pair.code + " is set twice");
    }
    pair.label = FieldLabel(*pair.row);
    pair.entry = Entry(AsTyped(*pair.row, pair.code, pair.label), pair.code, words[i + 1]);
    pairs.push_back(std::move(pair));
  }
  return pairs;
}

void OpenForChange(std::string_view file_name) {
  HostFile.Bind(std::string(file_name));
  if (!HostFile.Open()) {
    throw CommandRefusal(exit_status::kFileMissing,
                         std::string(file_name) + " is missing or not writable");
  }
}

int Apply(const std::vector<FieldEdit>& edits) {
  const ChangeResult result = ApplyChange(edits);
  HostFile.Close();
  if (!result.warning.empty()) PrintError("tarnwick: " + result.warning + "\n");
  PrintOut(std::to_string(result.number) + "\n");
  return exit_status::kDone;
}

int SetRecord(const RecordEditor& editor, const std::vector<std::string>& words) {
  const bool all = words[2] == "all";
  if (all && &editor != FindRecordKind("planet")) {
    throw UsageError("'all' is for planets only");
  }
  const std::int16_t record =
      all ? kAllRecords : ParseCount(words[2], 1, kLastRecordNumber, "a record number");
  if (words.size() < 5 || words.size() % 2 == 0) throw UsageError("set needs CODE VALUE pairs");
  if (all && words.size() != 5) throw UsageError("set ... all takes one CODE VALUE pair");
  const std::vector<CheckedPair> pairs = CheckPairs(editor, words, 3);

  OpenForChange(editor.file_name);
  std::vector<FieldEdit> edits;
  for (const CheckedPair& pair : pairs) {
    const RecordField* row = pair.row;
    std::vector<FieldEdit> pair_edits = FieldEdits(
        record, editor.layout.record_size, AsTyped(*row, pair.code, pair.label), pair.entry,
        [row](std::span<const std::uint8_t> bytes) { return FieldBytesText(*row, bytes); });
    edits.insert(edits.end(), pair_edits.begin(), pair_edits.end());
  }
  return Apply(edits);
}

int SetRaceList(const std::vector<std::string>& words) {
  if (words.size() != 5) throw UsageError("set racelist takes R SLOT HULL");
  const std::int16_t race = ParseRace(words[2]);
  const std::int16_t slot = ParseCount(words[3], 1, kLastSlot, "a slot");
  const std::string label = "Hull " + words[3];
  const FieldSpec field = RaceListSlotField(slot, label);
  const std::string entry = Entry(field, "slot " + words[3], words[4]);

  OpenForChange(kRaceListFile);
  return Apply(FieldEdits(race, kRaceListSize, field, entry, SlotValueText));
}

}  // namespace

int RunSet(const Arguments& arguments) {
  const std::vector<std::string>& words = arguments.words;
  if (words.size() < 3) throw UsageError("set needs a kind of record and its number");
  if (words[1] == "racelist") return SetRaceList(words);
  const RecordEditor* editor = FindRecordKind(words[1]);
  if (editor == nullptr) throw UsageError("unknown kind of record '" + words[1] + "'");
  return SetRecord(*editor, words);
}

}  // namespace tarnwick
