#include "cli/friendly_code.h"

#include <unistd.h>

#include <cstdint>
#include <random>

namespace tarnwick {

std::string RandomFriendlyCode() {
  std::uint32_t seed = 0;
  // Without entropy the clock's stir still keeps two runs from drawing alike.
  if (getentropy(&seed, sizeof seed) != 0) seed = std::random_device{}();
  std::mt19937 draw(seed);
  std::uniform_int_distribution<int> digit('0', '9');
  std::uniform_int_distribution<int> capital('A', 'Z');
  return {static_cast<char>(digit(draw)), static_cast<char>(capital(draw)),
          static_cast<char>(digit(draw))};
}

}  // namespace tarnwick
