/*
 * Hands text to the standard descriptors in a loop, because one write may take only part of it; a
 * failure throws for output but silently ends error text.
 */
#include "files/standard_output.h"

#include <cerrno>

#include <unistd.h>

#include "files/posix_io.h"
#include "files/run_time_error.h"

namespace tarnwick {

void PrintOut(std::string_view text) {
  while (!text.empty()) {
    const ssize_t count = WriteRetrying(STDOUT_FILENO, text.data(), text.size());
    if (count <= 0) {
      throw RunTimeError(count < 0 ? WriteErrorNumber(errno) : kShortWrite,
                         "write standard output");
    }
    text.remove_prefix(static_cast<std::size_t>(count));
  }
}

void PrintError(std::string_view text) {
  while (!text.empty()) {
    const ssize_t count = WriteRetrying(STDERR_FILENO, text.data(), text.size());
    // A count of zero ends the loop too, since repeating it might never finish.
    if (count <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(count));
  }
}

}  // namespace tarnwick
