// The one list of the game's files that no report or map may take the place of holds every
// file the program reads as the game's, and its journal.
#include "files/game_file_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "files/file_names.h"
#include "journal/game_turn.h"
#include "journal/journal_file.h"
#include "records/record_kinds.h"
#include "records/spec_kinds.h"

namespace tarnwick {
namespace {

bool Guarded(std::string_view name) {
  return std::any_of(kGameFileNames.begin(), kGameFileNames.end(),
                     [name](std::string_view guarded) { return SameIgnoringCase(guarded, name); });
}

TEST(GameFileNames, HoldEveryRecordSpecificationAndNamesFileAndTheJournal) {
  std::vector<std::string_view> read;
  for (const RecordLayout* kind : kRecordKinds) {
    read.push_back(kind->file_name);
    if (kind->continued_in != nullptr) read.push_back(kind->continued_in->file_name);
  }
  for (const SpecKind& spec :
       {kEngineSpec, kHullSpec, kBeamSpec, kTorpedoSpec, kRaceListHullSpec}) {
    read.push_back(spec.file_name);
  }
  // The names files, which the game's names are read from where present.
  for (std::string_view names : {"planet.nm", "xyplan.dat", "xyplan.hst", "race.nm"}) {
    read.push_back(names);
  }
  read.push_back(kJournalName);
  // The turn each change records.
  read.push_back(kNextTurnName);
  for (std::string_view name : read) EXPECT_TRUE(Guarded(name)) << name;
  EXPECT_FALSE(Guarded("tarnwick.dat")) << "the report's own name stays writable";
}

}  // namespace
}  // namespace tarnwick
