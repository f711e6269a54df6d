// Whether the program can take over the terminal at all, asked before anything is touched.
#pragma once

#include <string>

namespace tarnwick {

// One line saying why the program cannot run here, or an empty text when it can: standard
// input and output must be a terminal, and TERM must name one that can place the cursor.
std::string TerminalProblem();

}  // namespace tarnwick
