// A pseudo-terminal of 80 x 25 that a benchmark types into and reads the answer from.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace tarnwick::bench {

using Clock = std::chrono::steady_clock;

class PseudoTerminal {
 public:
  PseudoTerminal();
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  int Terminal() const { return terminal_; }  // the side a program reads and writes

  // Runs a program directly (no shell) in folder with the terminal as its standard input,
  // output and error and as its controlling terminal; environment entries are NAME=value.
  pid_t Start(const std::vector<std::string>& command, const std::string& folder,
              const std::vector<std::string>& environment);

  void Type(std::string_view bytes) const;
  // Reads until count bytes of answer have come; false when they have not within a second.
  // Spins rather than sleeps, so that waking this side adds nothing to what is timed.
  bool ReadBytes(std::size_t count);
  // Reads the first byte of an answer, spinning likewise.
  bool ReadFirstByte();
  // Reads until nothing more comes for quiet_ms; gives the number of bytes read.
  std::size_t ReadUntilQuiet(int quiet_ms = 100);
  // Reads what has come, without waiting.
  void Drain();
  // Waits until what was typed can be read on the program's side.
  void WaitUntilTyped() const;

 private:
  int controller_ = -1;  // the side this program holds
  int terminal_ = -1;
  std::vector<char> buffer_;
};

// The value of a line "name: value kB" of /proc/PID/status, in kilobytes; -1 when absent.
long StatusKilobytes(pid_t pid, std::string_view name);

}  // namespace tarnwick::bench
