#include "records/record_kinds.h"

#include "files/file_names.h"
#include "records/minefield_record.h"
#include "records/planet_name_record.h"
#include "records/planet_record.h"
#include "records/player_record.h"
#include "records/race_list_record.h"
#include "records/race_name_record.h"
#include "records/ship_place_record.h"
#include "records/ship_record.h"
#include "records/starbase_record.h"
#include "records/storm_record.h"
#include "records/ufo_record.h"

namespace tarnwick {

namespace {

const RecordLayout* const kKinds[] = {&kPlanetLayout,   &kShipLayout,      &kStarbaseLayout,
                                      &kRaceListLayout, &kShipPlaceLayout, &kMinefieldLayout,
                                      &kStormLayout,    &kUfoLayout,       &kRaceNameLayout,
                                      &kPlayerLayout,   &kPlanetNameLayout};

}  // namespace

const std::span<const RecordLayout* const> kRecordKinds = kKinds;

const RecordLayout* FindRecordKind(std::string_view word) {
  for (const RecordLayout* layout : kRecordKinds) {
    // Case counts here, unlike in FindRecordFile: "racelist" is found, "RaceList" is not.
    if (layout->kind == word) return layout;
  }
  return nullptr;
}

std::vector<std::string_view> DeletableKinds() {
  std::vector<std::string_view> kinds;
  for (const RecordLayout* layout : kRecordKinds) {
    if (layout->empty_without_owner) kinds.push_back(layout->kind);
  }
  return kinds;
}

const RecordLayout* FindRecordFile(std::string_view file_name) {
  for (const RecordLayout* layout : kRecordKinds) {
    if (SameIgnoringCase(layout->file_name, file_name)) return layout;
    const RecordLayout* more = layout->continued_in;
    if (more != nullptr && SameIgnoringCase(more->file_name, file_name)) return more;
  }
  return nullptr;
}

}  // namespace tarnwick
