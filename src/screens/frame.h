#pragma once

namespace tarnwick {

// Clears the screen and draws the title; leaves white set and the cursor at 1, 7.
void DrawFrame();

}  // namespace tarnwick
