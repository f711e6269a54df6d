// A player of gen.hst, as the command line shows and changes it.
#pragma once

#include "records/record_layout.h"

namespace tarnwick {

// gen.hst: at byte 46 eleven words, whether each race plays; at byte 68 the eleven passwords'
// first ten bytes, then at 178 their second ten. A player is one record in three blocks; the
// rest of the file is no player's and is kept as it is.
extern const RecordLayout kPlayerLayout;

}  // namespace tarnwick
