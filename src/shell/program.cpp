#include "shell/program.h"

#include "console/console.h"
#include "shell/main_menu.h"

namespace tarnwick {

int RunProgram() {
  SetBackground(1);
  SetTextColour(15);
  RunMainMenu();

  SetBackground(0);
  ClearScreen();
  MoveCursor(20, 10);
  WriteText(kPartingMessage);
  WriteText("\r\n");
  MoveCursor(1, 23);
  return 0;
}

}  // namespace tarnwick
