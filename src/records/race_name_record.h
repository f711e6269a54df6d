// The names of one race in race.nm, as the command line shows and changes them.
#pragma once

#include "records/record_layout.h"

namespace tarnwick {

// race.nm's 682 bytes: 11 long names of 30, then 11 short names of 20, then 11 adjectives of
// 12; a race's three names are one record in three blocks.
extern const RecordLayout kRaceNameLayout;

}  // namespace tarnwick
