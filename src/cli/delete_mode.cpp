#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "cli/change_words.h"
#include "cli/command_change.h"
#include "cli/command_modes.h"
#include "cli/exit_status.h"
#include "cli/record_selection.h"
#include "cli/removed_references.h"
#include "cli/whole_records.h"
#include "game/kind_records.h"
#include "records/field_keys.h"
#include "records/record_kinds.h"
#include "records/record_place.h"
#include "text/quoted.h"

namespace tarnwick {

namespace {

// The records named that hold a ship or base and pass --where.
std::vector<std::int32_t> RecordsToDelete(Game& game, ByteFile& file, const RecordLayout& layout,
                                          const Arguments& arguments) {
  const OnlyWhere filter = RecordFilter(layout, arguments, {game.Components(), game.Names()});
  std::vector<std::int32_t> held;
  // Read with one call; a record past the whole ones is read on its own, which fails there.
  const KindRecords records = KindRecords::Read(file, layout, game.ContinuingFile(layout));
  for (const std::int32_t record : ChosenRecords(game, file, layout, arguments.words[2])) {
    const std::span<const std::uint8_t> read = records.Record(record);
    const std::vector<std::uint8_t> bytes =
        record <= records.Whole() ? std::vector<std::uint8_t>(read.begin(), read.end())
                                  : ReadRecord(file, layout, record);
    if (HoldsRecord(layout, bytes) && (!filter || filter(record, bytes))) held.push_back(record);
  }
  return held;
}

int DeleteRecords(const RecordLayout& layout, const Arguments& arguments) {
  const std::vector<std::string>& words = arguments.words;
  if (words.size() != 3) {
    throw UsageError("delete takes a kind and its numbers: delete " + std::string(layout.kind) +
                     " N|LIST|RANGE");
  }
  if (!NamesOneRecord(words[2])) ParseRecordSelection(layout, words[2]);

  Game game;
  ByteFile& file = OpenForChange(game, layout);
  const std::vector<ReferringFile> referring = ReferringFiles(game, layout);
  // The records that hold something, and the records that name one of them, are read under the
  // journal's lock: a tow set while the delete waits for it is cleared too.
  return CarryOut(
      [&] {
        std::vector<std::int32_t> removed = RecordsToDelete(game, file, layout, arguments);
        if (removed.empty() && NamesOneRecord(words[2])) {
          throw CommandRefusal(exit_status::kValueRefused,
                               std::string(layout.kind) + " " + words[2] + " holds none to delete");
        }
        std::ranges::sort(removed);
        DecidedChange change;
        for (const std::int32_t record : removed) {
          for (Edit& edit : EmptyingEdits(file, layout, record, NamesOneRecord(words[2]))) {
            change.edits.push_back(std::move(edit));
          }
        }
        for (Edit& edit : ClearedReferences(referring, layout, removed)) {
          change.edits.push_back(std::move(edit));
        }
        return change;
      },
      arguments, game);
}

// "ship, starbase, minefield, storm or ufo"
std::string DeletableKindsText() {
  const std::vector<std::string_view> kinds = DeletableKinds();
  std::string text;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    text += (i == 0 ? "" : i + 1 == kinds.size() ? " or " : ", ") + std::string(kinds[i]);
  }
  return text;
}

}  // namespace

int RunDelete(const Arguments& arguments) {
  const std::vector<std::string>& words = arguments.words;
  if (words.size() < 2) throw UsageError("delete needs a kind: " + DeletableKindsText());
  const RecordLayout* layout = FindRecordKind(words[1]);
  if (layout != nullptr && layout->empty_without_owner) return DeleteRecords(*layout, arguments);
  throw UsageError("delete takes a " + DeletableKindsText() + ", not " + Quoted(words[1]));
}

}  // namespace tarnwick
