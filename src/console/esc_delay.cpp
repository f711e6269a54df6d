/*
 * Picks the Esc delay from ESCDELAY where it holds a usable number, else from whether the session
 * runs over SSH.
 */
#include "console/esc_delay.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace tarnwick {

int EscDelayMs(const char* escdelay, bool over_ssh) {
  if (escdelay != nullptr) {
    const char* end = escdelay + std::strlen(escdelay);
    int milliseconds = -1;
    const auto [stop, error] = std::from_chars(escdelay, end, milliseconds);
    // A number too large for int still counts as the longest delay, unless it is negative. Text
    // such as "50ms" stops before its end and falls to the defaults.
    if (error == std::errc::result_out_of_range && escdelay[0] != '-') return kLongestEscDelayMs;
    if (error == std::errc() && stop == end && milliseconds >= 0) {
      return milliseconds < kLongestEscDelayMs ? milliseconds : kLongestEscDelayMs;
    }
  }
  return over_ssh ? kRemoteEscDelayMs : kLocalEscDelayMs;
}

int EscDelayFromEnvironment() {
  const bool over_ssh =
      std::getenv("SSH_CONNECTION") != nullptr || std::getenv("SSH_TTY") != nullptr;
  return EscDelayMs(std::getenv("ESCDELAY"), over_ssh);
}

}  // namespace tarnwick
