// Gives the terminal back as it was found, however the program ends.
#pragma once

#include <csignal>
#include <cstddef>
#include <string_view>

#include <termios.h>

namespace tarnwick {

// One at a time. Polite signals (SIGTERM, SIGHUP, SIGINT) are held back everywhere but in
// WaitForInput and only raise a flag there, for the key loop to act on; so is SIGTSTP, a request
// to be suspended, unless the program was started with it ignored. Every other signal
// that would end the program (a crash such as SIGSEGV, SIGQUIT, SIGUSR1, SIGALRM and the
// like) writes the reset sequence, puts the saved modes back and dies as it would have.
// SIGXFSZ is ignored, so that a write beyond the file-size limit fails like one to a full disk.
class TerminalGuard {
 public:
  // Saves the modes of the terminal (on output_fd, as curses sets them there) and sets the
  // handlers: before curses starts. Keys are read from input_fd.
  TerminalGuard(int input_fd, int output_fd);
  ~TerminalGuard() { Release(); }
  TerminalGuard(const TerminalGuard&) = delete;
  TerminalGuard& operator=(const TerminalGuard&) = delete;

  // The bytes that undo what was sent to the terminal, written on a crash. At most
  // kLongestResetSequence bytes are kept.
  static constexpr std::size_t kLongestResetSequence = 255;
  void SetResetSequence(std::string_view bytes);

  // Waits until input_fd can be read, a polite signal comes or, unless it is kForever,
  // timeout_ms has passed. Returns false when the terminal has hung up.
  static constexpr int kForever = -1;
  bool WaitForInput(int timeout_ms = kForever) const;
  // The polite signal that has come, or 0.
  static int PendingStop();
  // Whether SIGTSTP has come since the last call.
  static bool TakeSuspendRequest();

  // False when the program was started with SIGTSTP ignored: nothing would continue it.
  bool MayStop() const { return may_stop_; }
  // Stops this process (or, with whole_group, its process group) as SIGTSTP does, and returns
  // once it is continued, or at once where the kernel drops the stop (an orphaned process
  // group, which no shell can continue). Only when MayStop.
  void Stop(bool whole_group) const;

  // Undoes the set-up in reverse order: the saved modes back, then the signal mask and
  // the handlers as they were. Safe to call twice.
  void Release();

 private:
  int input_fd_;
  int output_fd_;
  bool active_ = true;
  bool may_stop_ = false;
  sigset_t mask_before_;
};

}  // namespace tarnwick
