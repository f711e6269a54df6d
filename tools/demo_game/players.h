// gen.hst: which races play and their passwords, the rest of the host's file zero.
#pragma once

#include "record_writer.h"

namespace tarnwick::demo {

inline constexpr int kPlayerWithPassword = 4;  // the one race whose password is set

Bytes MakePlayers();

}  // namespace tarnwick::demo
