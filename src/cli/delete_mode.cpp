#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/change_words.h"
#include "cli/command_change.h"
#include "cli/command_modes.h"
#include "cli/exit_status.h"
#include "cli/record_selection.h"
#include "cli/whole_records.h"
#include "files/standard_output.h"
#include "records/field_keys.h"
#include "records/ship_record.h"
#include "records/starbase_record.h"
#include "text/quoted.h"

namespace tarnwick {

namespace {

// The records named that hold a ship or base and pass --where.
std::vector<std::int32_t> HeldRecords(ByteFile& file, const RecordLayout& layout,
                                      const Arguments& arguments) {
  const OnlyWhere filter = RecordFilter(layout, arguments, {});
  std::vector<std::int32_t> held;
  for (const std::int32_t record : ChosenRecords(file, layout, arguments.words[2])) {
    const std::vector<std::uint8_t> bytes = RecordBytes(file, layout, record);
    if (HoldsRecord(layout, bytes) && (!filter || filter(record, bytes))) held.push_back(record);
  }
  return held;
}

// The fields of a ship that name another ship the host follows: its tow and its intercept.
constexpr std::string_view kShipReferences[] = {"tow", "intercept"};

// Each reference of a ship left to one removed becomes 0 in the same change, and is told.
void ClearReferences(ByteFile& file, const std::vector<std::int32_t>& removed,
                     std::vector<Edit>& edits) {
  const std::int32_t whole = LastWholeRecord(file, kShipLayout);
  for (std::int32_t ship = 1; ship <= whole; ++ship) {
    if (std::ranges::binary_search(removed, ship)) continue;
    const std::vector<std::uint8_t> bytes = RecordBytes(file, kShipLayout, ship);
    for (const std::string_view key : kShipReferences) {
      const RecordField& row = *ChooseCommandField(kShipLayout, key);
      const std::int32_t named = WholeNumberIn(row, bytes);
      if (named == 0 || !std::ranges::binary_search(removed, named)) continue;
      edits.push_back(
          RowEdit(file, kShipLayout, ship, row,
                  std::vector<std::uint8_t>(static_cast<std::size_t>(WholeWidth(row)))));
      PrintError("tarnwick: ship " + std::to_string(ship) + "'s " + std::string(key) +
                 " names ship " + std::to_string(named) + ": it becomes 0\n");
    }
  }
}

int DeleteRecords(const RecordLayout& layout, const Arguments& arguments) {
  const std::vector<std::string>& words = arguments.words;
  if (words.size() != 3) {
    throw UsageError("delete takes a kind and its numbers: delete " + std::string(layout.kind) +
                     " N|LIST|RANGE");
  }
  if (!NamesOneRecord(words[2])) ParseRecordSelection(layout, words[2]);

  OpenFiles game(OpenFiles::Access::kReadWrite);
  ByteFile& file = OpenForChange(game, layout);
  SpecTables specs;
  RaceLists lists;
  HostFiles files{specs, lists};
  // The records that hold something, and the ships that name one of them, are read under the
  // journal's lock: a tow set while the delete waits for it is cleared too.
  return CarryOut(
      [&] {
        std::vector<std::int32_t> removed = HeldRecords(file, layout, arguments);
        if (removed.empty() && NamesOneRecord(words[2])) {
          throw CommandRefusal(exit_status::kValueRefused,
                               std::string(layout.kind) + " " + words[2] + " holds none to delete");
        }
        std::ranges::sort(removed);
        DecidedChange change;
        for (const std::int32_t record : removed) {
          for (Edit& edit : EmptyingEdits(file, layout, record)) {
            change.edits.push_back(std::move(edit));
          }
        }
        if (&layout == &kShipLayout) ClearReferences(file, removed, change.edits);
        return change;
      },
      arguments, files);
}

}  // namespace

int RunDelete(const Arguments& arguments) {
  const std::vector<std::string>& words = arguments.words;
  if (words.size() < 2) throw UsageError("delete needs a kind: ship or starbase");
  if (words[1] == "ship") return DeleteRecords(kShipLayout, arguments);
  if (words[1] == "starbase") return DeleteRecords(kStarbaseLayout, arguments);
  throw UsageError("delete removes ships or starbases, not " + Quoted(words[1]));
}

}  // namespace tarnwick
