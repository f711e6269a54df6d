/*
 * Paints the banner that the menus and the missing-files screen start from.
 */
#include "screens/frame.h"

#include "console/console.h"
#include "text/dos_colours.h"

namespace tarnwick {

void DrawFrame() {
  ClearScreen();
  // Drawn before a colour is set, so it takes the caller's text colour.
  MoveCursor(65, 24);
  WriteText("Esc to Quit");
  SetTextColour(dos_colour::kMagenta);
  MoveCursor(28, 2);
  WriteText("T A R N W I C K.");
  MoveCursor(24, 3);
  WriteText("VGA Planets Host Editor.");
  MoveCursor(30, 4);
  WriteText("Version 0.10");
  MoveCursor(24, 5);
  WriteText("Made for the hosts of VGA Planets.");
  MoveCursor(1, 7);
  SetTextColour(dos_colour::kWhite);
}

}  // namespace tarnwick
