#include "cli/record_arguments.h"

#include <string>

#include "cli/arguments.h"

namespace tarnwick {

std::int16_t ParseCount(std::string_view word, std::int16_t lowest, std::int16_t highest,
                        std::string_view what) {
  const auto refuse = [&]() -> std::int16_t {
    throw UsageError(std::string(what) + " must be " + std::to_string(lowest) + " to " +
                     std::to_string(highest) + ", not '" + std::string(word) + "'");
  };
  if (word.empty()) return refuse();
  std::int32_t value = 0;
  for (const char c : word) {
    if (c < '0' || c > '9') return refuse();
    value = value * 10 + (c - '0');
    if (value > highest) return refuse();
  }
  if (value < lowest) return refuse();
  return static_cast<std::int16_t>(value);
}

std::int16_t ParseRace(std::string_view word) {
  if (word == "A" || word == "a") return 10;
  if (word == "B" || word == "b") return 11;
  return ParseCount(word, 1, kLastRace, "a race");
}

}  // namespace tarnwick
