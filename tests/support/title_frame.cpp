/*
 * Builds the expected title frame by putting each text at its column and row on a screen that
 * starts out all blue.
 */
#include "title_frame.h"

#include "text/dos_colours.h"

namespace tarnwick::testing {

ExpectedScreen TitleFrameScreen() {
  using namespace dos_colour;
  ExpectedScreen screen(kBlue);
  screen.Put(65, 24, "Esc to Quit", kWhite)
      .Put(28, 2, "T A R N W I C K.", kMagenta)
      .Put(24, 3, "VGA Planets Host Editor.", kMagenta)
      .Put(30, 4, "Version 0.10", kMagenta)
      .Put(24, 5, "Made for the hosts of VGA Planets.", kMagenta);
  return screen;
}

}  // namespace tarnwick::testing
