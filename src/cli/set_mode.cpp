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
#include "records/field_keys.h"
#include "records/planet_name_record.h"
#include "records/planet_record.h"
#include "records/record_kinds.h"
#include "records/record_limits.h"
#include "special/bulk_changes.h"
#include "text/quoted.h"

namespace tarnwick {

namespace {

int SetRecords(const RecordLayout& layout, const Arguments& arguments) {
  const std::vector<std::string>& words = arguments.words;
  if (words.size() < 5 || words.size() % 2 == 0) throw UsageError("set needs KEY VALUE pairs");
  const bool all = NamesHeldRecords(words[2]);
  if (!NamesOneRecord(words[2])) ParseRecordSelection(layout, words[2]);
  std::vector<CheckedPair> pairs = CheckPairs(layout, words, 3);

  Game game;
  ByteFile& file = OpenForChange(game, layout);
  const std::vector<std::int32_t> records = ChosenRecords(game, file, layout, words[2]);
  const bool one = NamesOneRecord(words[2]);
  const auto left_out = std::make_shared<LeftOut>();
  const OnlyWhere where =
      BothOf(HeldIfAll(layout, words[2]),
             RecordFilter(layout, arguments, {game.Components(), game.Names()}, left_out));
  std::vector<TypedValue> values;
  values.reserve(records.size() * pairs.size());
  for (const CheckedPair& pair : pairs) {
    // Every planet at once is the special menu's bulk change: it touches what that touches,
    // and is journaled as that is.
    const BulkField* bulk = all ? BulkFieldOf(pair.field.row) : nullptr;
    const ChosenField field = bulk != nullptr ? BulkChosenField(*bulk) : pair.field;
    const OnlyWhere only_where = BothOf(field.only_where, where);
    const std::string label = EditingLabel(layout, field, one);
    for (const std::int32_t record : records) {
      values.push_back({record, &field.row, field.code, label, pair.value, only_where});
    }
  }
  return CarryOut(CommandEdits(file, layout, values, one, game.Specs()), arguments, game,
                  [&] { return LeftOutText(layout, *left_out, records.size()); });
}

// Whether set planet names the planet's name: set alone, as no other field of the planet lies in
// planet.nm.
bool NamesPlanetName(const std::vector<std::string>& words) {
  bool named = false;
  for (std::size_t i = 3; i + 1 < words.size(); i += 2) named = named || words[i] == "name";
  if (named && words.size() != 5) {
    throw UsageError("a planet's name is set alone: it lies in planet.nm, its other fields in " +
                     std::string(kPlanetLayout.file_name));
  }
  return named;
}

int SetRaceLists(const RecordLayout& layout, const Arguments& arguments) {
  const std::vector<std::string>& words = arguments.words;
  if (words.size() != 5) throw UsageError("set racelist takes R SLOT HULL");
  if (!NamesOneRecord(words[2])) ParseRecordSelection(layout, words[2]);
  const std::int16_t slot = ParseCount(words[3], 1, kSlotCount, "a slot");
  const ChosenField field =
      DescribedField(layout, *layout.choose_field(layout, std::to_string(slot)));

  Game game;
  ByteFile& file = OpenForChange(game, layout);
  const auto left_out = std::make_shared<LeftOut>();
  const OnlyWhere only_where =
      RecordFilter(layout, arguments, {game.Components(), game.Names()}, left_out);
  std::vector<TypedValue> values;
  const std::vector<std::int32_t> races = ChosenRecords(game, file, layout, words[2]);
  for (const std::int32_t race : races) {
    values.push_back({race, &field.row, field.code, field.label, words[4], only_where});
  }
  return CarryOut(CommandEdits(file, layout, values, NamesOneRecord(words[2]), game.Specs(),
                               "slot " + words[3]),
                  arguments, game, [&] { return LeftOutText(layout, *left_out, races.size()); });
}

}  // namespace

int RunSet(const Arguments& arguments) {
  const std::vector<std::string>& words = arguments.words;
  if (words.size() < 3) throw UsageError("set needs a kind of record and its number");
  const RecordLayout* layout = FindRecordKind(words[1]);
  if (layout == nullptr) throw UsageError("unknown kind of record " + Quoted(words[1]));
  if (layout->named_by_slot) return SetRaceLists(*layout, arguments);
  if (layout == &kPlanetLayout && NamesPlanetName(words)) {
    // A planet's name is planet.nm's: the change is that file's, as set planetname makes it.
    Arguments named = arguments;
    named.words[1] = kPlanetNameLayout.kind;
    return SetRecords(kPlanetNameLayout, named);
  }
  return SetRecords(*layout, arguments);
}

}  // namespace tarnwick
