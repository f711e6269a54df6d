#pragma once

namespace tarnwick {

inline constexpr const char* kPartingMessage = "REMEMBER, VGAP is no fun if a HOST CHEATS!!!";

// Start, the main menu and the shutdown screen, all on the console; returns the exit code.
int RunProgram();

}  // namespace tarnwick
