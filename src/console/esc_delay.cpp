#include "console/esc_delay.h"

#include <charconv>
#include <cstring>

namespace tarnwick {

int EscDelayMs(const char* escdelay, bool over_ssh) {
  if (escdelay != nullptr) {
    const char* end = escdelay + std::strlen(escdelay);
    int milliseconds = -1;
    const auto [stop, error] = std::from_chars(escdelay, end, milliseconds);
    if (error == std::errc() && stop == end && stop != escdelay && milliseconds >= 0 &&
        milliseconds <= kLongestEscDelayMs) {
      return milliseconds;
    }
  }
  return over_ssh ? kRemoteEscDelayMs : kLocalEscDelayMs;
}

}  // namespace tarnwick
