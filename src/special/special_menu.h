#pragma once

namespace tarnwick {

// The special menu screen.
void ShowSpecialMenu();
// The special menu loop: three changes to every planet of pdata.hst at once, and the ship
// type list report; returns on Esc at its prompt, or after the missing-files screen.
void RunSpecialMenu();

}  // namespace tarnwick
