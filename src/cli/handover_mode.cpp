// A race handed to another, or removed as the host's tools remove a dropped player: every
// planet, ship, starbase and minefield it owns, in one change.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "change/field_edits.h"
#include "cli/command_change.h"
#include "cli/command_modes.h"
#include "cli/exit_status.h"
#include "cli/missing_file.h"
#include "cli/record_arguments.h"
#include "cli/removed_references.h"
#include "cli/whole_records.h"
#include "files/standard_output.h"
#include "game/kind_records.h"
#include "records/field_keys.h"
#include "records/minefield_record.h"
#include "records/planet_record.h"
#include "records/record_place.h"
#include "records/ship_record.h"
#include "records/starbase_record.h"
#include "text/decimal.h"

namespace tarnwick {

namespace {

// What a planet without an owner holds in a host's game: no colonists, no tax, and the
// happiness a colony starts from.
constexpr std::int32_t kUnownedHappiness = 100;

const RecordLayout* const kRaceKinds[] = {&kPlanetLayout, &kShipLayout, &kStarbaseLayout,
                                          &kMinefieldLayout};

// The records of each kind the race owns, by kind.
using OwnedRecords = std::map<const RecordLayout*, std::vector<std::int32_t>>;

// The kinds' files open for the change; a missing one holds nothing of the race.
std::map<const RecordLayout*, ByteFile*> RaceFiles(Game& game) {
  std::map<const RecordLayout*, ByteFile*> files;
  for (const RecordLayout* layout : kRaceKinds) {
    ByteFile* file = game.FileForChange(*layout);
    if (file == nullptr && errno == ENOENT) continue;
    if (file == nullptr) throw GameFileNotOpened(layout->file_name, errno, OpenedFor::kChange);
    files[layout] = file;
  }
  return files;
}

// The race's records of the kind, those of the file that continues it (extmines.hst) too.
std::vector<std::int32_t> OwnedBy(Game& game, ByteFile& file, const RecordLayout& layout,
                                  std::int32_t race) {
  std::vector<std::int32_t> owned;
  if (ByteFile* more = game.ContinuingFile(layout)) {
    const KindRecords records = KindRecords::Read(file, layout, more);
    for (std::int32_t record = 1; record <= records.Whole(); ++record) {
      const std::span<const std::uint8_t> bytes = records.Record(record);
      if (HoldsRecord(layout, bytes) && OwnerRace(layout, bytes) == race) owned.push_back(record);
    }
    return owned;
  }
  const std::int32_t whole = LastWholeRecord(file, layout);
  for (std::int32_t record = 1; record <= whole; ++record) {
    const std::vector<std::uint8_t> bytes = ReadRecord(file, layout, record);
    if (HoldsRecord(layout, bytes) && OwnerRace(layout, bytes) == race) owned.push_back(record);
  }
  return owned;
}

Edit RowTo(ByteFile& file, const RecordLayout& layout, std::int32_t record, const RecordField& row,
           std::int32_t value) {
  return RowEdit(file, layout, record, row, NumberBytes(row, value, WholeWidth(row)), false);
}

Edit FieldTo(ByteFile& file, const RecordLayout& layout, std::int32_t record, std::string_view code,
             std::int32_t value) {
  return RowTo(file, layout, record, *FindField(layout, code), value);
}

void Append(std::vector<Edit>& edits, std::vector<Edit> more) {
  for (Edit& edit : more) edits.push_back(std::move(edit));
}

// Each planet unowned and its colonists gone; each ship, starbase and minefield emptied, and
// every order of another record naming one of them cleared, as delete clears them.
std::vector<Edit> RemovalEdits(
    const std::map<const RecordLayout*, ByteFile*>& files, const OwnedRecords& owned,
    const std::map<const RecordLayout*, std::vector<ReferringFile>>& referring) {
  std::vector<Edit> edits;
  const auto removed = [&](const RecordLayout& layout, std::int32_t record) {
    const auto kind = owned.find(&layout);
    return &layout != &kPlanetLayout && kind != owned.end() &&
           std::ranges::binary_search(kind->second, record);
  };
  for (const auto& [layout, records] : owned) {
    ByteFile& file = *files.at(layout);
    for (const std::int32_t record : records) {
      if (layout == &kPlanetLayout) {
        edits.push_back(FieldTo(file, *layout, record, "RA", 0));
        edits.push_back(FieldTo(file, *layout, record, "CC", 0));
        edits.push_back(FieldTo(file, *layout, record, "CT", 0));
        edits.push_back(FieldTo(file, *layout, record, "CH", kUnownedHappiness));
      } else {
        Append(edits, EmptyingEdits(file, *layout, record, false));
      }
    }
    if (layout != &kPlanetLayout) {
      Append(edits, ClearedReferences(referring.at(layout), *layout, records, removed));
    }
  }
  return edits;
}

// "race 1's 12 planets, 3 ships, 1 starbase and 2 minefields", as the kinds held them.
std::string Listed(std::int32_t race, const OwnedRecords& owned) {
  std::string listed = "race " + std::to_string(race) + "'s ";
  for (std::size_t k = 0; k < std::size(kRaceKinds); ++k) {
    const auto kind = owned.find(kRaceKinds[k]);
    const std::size_t count = kind == owned.end() ? 0 : kind->second.size();
    const bool last = k + 1 == std::size(kRaceKinds);
    listed += (k == 0 ? "" : last ? " and " : ", ") + Counted(count, kRaceKinds[k]->kind);
  }
  return listed;
}

}  // namespace

int RunHandover(const Arguments& arguments) {
  const std::vector<std::string>& words = arguments.words;
  if (words.size() != 3) {
    throw UsageError("handover takes a race and the race it goes to, 0 to remove it: R1 R2|0");
  }
  const std::int32_t from = ParseRace(words[1]);
  const std::int32_t to = words[2] == "0" ? 0 : ParseRace(words[2]);
  if (to == from) throw UsageError("handover gives a race to another race, not to itself");

  Game game;
  const std::map<const RecordLayout*, ByteFile*> files = RaceFiles(game);
  std::map<const RecordLayout*, std::vector<ReferringFile>> referring;
  if (to == 0) {
    for (const auto& [layout, file] : files) {
      if (layout != &kPlanetLayout) referring[layout] = ReferringFiles(game, *layout);
    }
  }
  // The race's records are found under the journal's lock: a ship made for it while the
  // handover waits goes with the rest.
  std::string told;
  const int status = CarryOut(
      [&] {
        OwnedRecords owned;
        for (const auto& [layout, file] : files) {
          std::vector<std::int32_t> records = OwnedBy(game, *file, *layout, from);
          if (!records.empty()) owned[layout] = std::move(records);
        }
        if (owned.empty()) {
          throw CommandRefusal(
              exit_status::kValueRefused,
              "race " + std::to_string(from) + " owns no planet, ship, starbase or minefield");
        }
        const std::string would = arguments.dry_run ? " would" : "";
        DecidedChange change;
        if (to == 0) {
          change.edits = RemovalEdits(files, owned, referring);
          told = Listed(from, owned) + would + (would.empty() ? " are" : " be") +
                 " removed: its planets unowned, its ships, starbases and minefields emptied";
        } else {
          for (const auto& [layout, records] : owned) {
            for (const std::int32_t record : records) {
              change.edits.push_back(
                  RowTo(*files.at(layout), *layout, record, *OwnerRow(*layout), to));
            }
          }
          told = Listed(from, owned) + (would.empty() ? " go" : would + " go") + " to race " +
                 std::to_string(to);
        }
        return change;
      },
      arguments, game);
  // Said once the change is made or rehearsed, never before a refusal.
  PrintError("tarnwick: " + told + "\n");
  return status;
}

}  // namespace tarnwick
