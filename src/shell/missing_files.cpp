/*
 * Paints the frame, puts a missing-files warning under it and hands back what ReadEntry returns.
 */
#include "shell/missing_files.h"

#include "console/console.h"
#include "entry/read_entry.h"
#include "shell/frame.h"

namespace tarnwick {

std::string ShowMissingFiles() {
  DrawFrame();
  // Must follow DrawFrame, which sets colours itself.
  SetTextColour(12);
  WriteText("WARNING!!!!   *.HST and/or *.DAT files are missing!!!!\r\n");
  SetTextColour(15);
  WriteText("Please move TARNWICK.exe to the HOST Directory or move the *.HST & *.DAT files\r\n");
  WriteText("to this Directory.\r\n");
  return ReadEntry(0, 1, 0);
}

}  // namespace tarnwick
