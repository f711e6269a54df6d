#include "files/standard_output.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

#include "files/posix_io.h"
#include "files/run_time_error.h"

namespace tarnwick {

namespace {

// Whether all of text was written; false only for a reader gone, where that is allowed.
bool WriteOut(std::string_view text, bool reader_may_go) {
  while (!text.empty()) {
    const ssize_t count = WriteRetrying(STDOUT_FILENO, text.data(), text.size());
    if (count < 0 && errno == EPIPE && reader_may_go) return false;
    if (count <= 0) {
      throw RunTimeError(count < 0 ? WriteErrorNumber(errno) : kShortWrite,
                         "write standard output");
    }
    text.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

}  // namespace

void PrintOut(std::string_view text) {
  WriteOut(text, false);
}

bool PrintOutWhileRead(std::string_view text) {
  return WriteOut(text, true);
}

void HoldStandardDescriptors() {
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor is this one; input opened for writing, output for reading.
    const int held = open("/dev/null", (fd == STDIN_FILENO ? O_WRONLY : O_RDONLY) | O_CLOEXEC);
    if (held != fd && held >= 0) close(held);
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
