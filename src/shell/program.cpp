/*
 * Runs the main menu between the console's colour setup and a parting screen.
 */
#include "shell/program.h"

#include "console/console.h"
#include "shell/main_menu.h"
#include "text/dos_colours.h"

namespace tarnwick {

int RunProgram() {
  // DrawFrame sets no background, so it is chosen here.
  SetBackground(dos_colour::kBlue);
  SetTextColour(dos_colour::kWhite);
  RunMainMenu();

  SetBackground(dos_colour::kBlack);
  ClearScreen();
  MoveCursor(20, 10);
  WriteText(kPartingMessage);
  WriteText("\r\n");
  MoveCursor(1, 23);
  return 0;
}

}  // namespace tarnwick
