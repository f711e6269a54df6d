// What the command line prints: every byte reaches standard output, or the run fails.
#pragma once

#include <string_view>

namespace tarnwick {

// Writes text to standard output at once; throws RunTimeError when it cannot be written, so
// a script never mistakes a cut-off answer for a whole one.
void PrintOut(std::string_view text);

// Writes text to standard error as one write, as far as it can be written. Kept apart from
// the C++ streams, whose set-up alone would make every run of the program larger.
void PrintError(std::string_view text);

}  // namespace tarnwick
