// Control strings of the terminal description that curses loaded, for use outside curses.
#pragma once

#include <string>

namespace tarnwick {

class TextScreen;

// A string capability of the loaded description, or null where the terminal has none.
const char* StringCapability(const char* name);

// What undoes the curses set-up on the terminal itself (attributes, cursor, keypad mode,
// alternate screen), precomputed for a signal handler to write.
std::string ResetSequence();

// Once curses has ended: clears the normal terminal and leaves the screen's text on it,
// each non-blank row at its place in the terminal's own colours, the cursor at the
// screen's cursor.
void LeaveScreenText(const TextScreen& screen, bool utf8);

}  // namespace tarnwick
