// Running the real menus in-process on a scripted key list.
#pragma once

#include <functional>

#include "console/console.h"
#include "console/scripted_keys.h"

namespace tarnwick::testing {

// Gives the console a fresh blue screen with white text (as the program starts) and the
// script as its keys, runs the code until it returns or the script runs out, and leaves
// the screen for inspection. Returns true when the code returned by itself.
bool RunSession(ScriptedKeys& keys, const std::function<void()>& code);

}  // namespace tarnwick::testing
