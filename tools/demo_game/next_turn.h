// nextturn.hst: the time stamp of the host's last run and the turn it made, which each change
// of the demo game records.
#pragma once

#include "record_writer.h"

namespace tarnwick::demo {

inline constexpr int kDemoTurn = 14;
inline constexpr std::size_t kTimeStampSize = 18;  // "MM-DD-YYYYHH:MM:SS"

Bytes MakeNextTurn();

}  // namespace tarnwick::demo
