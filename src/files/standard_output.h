// What the command line prints: every byte reaches standard output, or the run fails.
#pragma once

#include <cstddef>
#include <string_view>

namespace tarnwick {

// A long output is printed in pieces of about this size as it is made, so that it never
// waits whole in memory and a reader that stops early stops it soon.
inline constexpr std::size_t kPrintedPiece = 64 * 1024;

// Writes text to standard output at once; throws RunTimeError when it cannot be written, so
// a script never mistakes a cut-off answer for a whole one.
void PrintOut(std::string_view text);

// The same for a mode that only prints: a pipe whose reader has gone is no failure but the end
// of the output, as the reader has all it wanted, and gives false, the rest unwritten.
// Standard output closed, full or failing still throws.
bool PrintOutWhileRead(std::string_view text);

// Takes each of descriptors 0, 1 and 2 that is closed with /dev/null, opened so that any use of
// it fails as on a closed descriptor, so that no game file a command opens becomes its
// standard output and receives what it prints.
void HoldStandardDescriptors();

// Writes text to standard error as one write, as far as it can be written. Kept apart from
// the C++ streams, whose set-up alone would make every run of the program larger.
void PrintError(std::string_view text);

}  // namespace tarnwick
