// A small game of every file the screens and the command line open, the host records all zero.
#pragma once

#include "game_dir.h"

namespace tarnwick::testing {

// The specification files: two hulls, "Kite Scout" and "Heron Freighter", and the engines,
// beams and torpedoes all blanks.
void WriteSmallSpecs(const GameDir& dir);

// The host files of so many zero records, slot s of every race's list holding hull s, and the
// specification files above.
void WriteSmallGame(const GameDir& dir, int planets, int ships, int bases);

}  // namespace tarnwick::testing
