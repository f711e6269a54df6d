// A planet's name in planet.nm, as the command line shows and changes it.
#pragma once

#include "records/record_layout.h"

namespace tarnwick {

// planet.nm: 500 names of 20 bytes, one after another; the planet's own name key reads it.
extern const RecordLayout kPlanetNameLayout;

}  // namespace tarnwick
