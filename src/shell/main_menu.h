#pragma once

namespace tarnwick {

void ShowMainMenu();
// The main menu loop; returns when the user presses Esc at its prompt.
void RunMainMenu();

}  // namespace tarnwick
