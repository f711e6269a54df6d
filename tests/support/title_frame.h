// The title frame every screen of the program begins with, as tests expect it.
#pragma once

#include "expected_screen.h"

namespace tarnwick::testing {

// Blue, the title in magenta and "Esc to Quit" in white: as drawn while the program runs.
ExpectedScreen TitleFrameScreen();

}  // namespace tarnwick::testing
