// The program's global files and console held as a screen might leave them, to show that code
// meant to work on files of its own touches none of them.
#pragma once

#include "console/text_screen.h"
#include "game_dir.h"

namespace tarnwick::testing {

// HostFile and SpecFile open for reading on held.dat (written in dir) part way through it,
// ReportFile part way through a report of its own, and the console showing a line in a
// colour of its own. Run under a ProgramStateTest, which lets them all go afterwards.
class HeldGlobals {
 public:
  explicit HeldGlobals(const GameDir& dir);

  // Expects each of them still as it was held: every cell and the cursor of the screen, and
  // each file open on what it held, at the byte it was at.
  void ExpectUntouched() const;

 private:
  TextScreen screen_;
};

}  // namespace tarnwick::testing
