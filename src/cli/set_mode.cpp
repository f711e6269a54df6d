#include <memory>
#include <string>
#include <vector>

#include "change/change_plan.h"
#include "change/field_edits.h"
#include "cli/change_words.h"
#include "cli/command_change.h"
#include "cli/command_modes.h"
#include "cli/exit_status.h"
#include "cli/record_arguments.h"
#include "cli/record_selection.h"
#include "files/open_files.h"
#include "records/field_keys.h"
#include "records/planet_record.h"
#include "records/race_list_record.h"
#include "records/record_kinds.h"
#include "records/record_limits.h"
#include "special/bulk_changes.h"
#include "text/quoted.h"

namespace tarnwick {

namespace {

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
  const auto left_out = std::make_shared<LeftOut>();
  for (const CheckedPair& pair : pairs) {
    // Every planet at once is the special menu's bulk change, and touches what it touches.
    const OnlyWhere only_where = RecordFilter(
        layout, arguments,
        all && &layout == &kPlanetLayout ? AllPlanetsFilter(pair.field.row) : OnlyWhere{},
        left_out);
    const std::string label = (one ? pair.field.code : "") + pair.field.label;
    for (const std::int32_t record : records) {
      values.push_back({record, &pair.field.row, pair.field.code, label, pair.value, only_where});
    }
  }
  SpecTables specs;
  RaceLists lists;
  HostFiles files{specs, lists};
  return CarryOut(CommandEdits(file, layout, values, one, specs), arguments, files,
                  [&] { return LeftOutText(layout, *left_out, records.size()); });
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
  const auto left_out = std::make_shared<LeftOut>();
  const OnlyWhere only_where = RecordFilter(kRaceListLayout, arguments, {}, left_out);
  std::vector<TypedValue> values;
  const std::vector<std::int32_t> races = ChosenRecords(file, kRaceListLayout, words[2]);
  for (const std::int32_t race : races) {
    values.push_back({race, &row, code, label, words[4], only_where});
  }
  SpecTables specs;
  RaceLists lists;
  HostFiles files{specs, lists};
  return CarryOut(CommandEdits(file, kRaceListLayout, values, NamesOneRecord(words[2]), specs,
                               "slot " + words[3]),
                  arguments, files,
                  [&] { return LeftOutText(kRaceListLayout, *left_out, races.size()); });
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
