/*
 * Draws the warning on a fresh frame and turns a keypress into an empty entry.
 */
#include "screens/missing_files.h"

#include "console/console.h"
#include "entry/read_entry.h"
#include "screens/frame.h"
#include "text/dos_colours.h"

namespace tarnwick {

std::optional<std::string> ShowMissingFiles() {
  DrawFrame();
  // Set after DrawFrame, which ends in white; the text starts at its cursor position.
  SetTextColour(dos_colour::kLightRed);
  WriteText("WARNING!!!!   *.HST and/or *.DAT files are missing!!!!\r\n");
  SetTextColour(dos_colour::kWhite);
  WriteText("Please move TARNWICK.exe to the HOST Directory or move the *.HST & *.DAT files\r\n");
  WriteText("to this Directory.\r\n");
  WaitForKey();
  return std::nullopt;
}

}  // namespace tarnwick
