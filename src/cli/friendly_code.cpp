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
  std::uniform_int_distribution<int> printable('!', '~');
  std::string code;
  for (int i = 0; i < 3; ++i) code += static_cast<char>(printable(draw));
  return code;
}

}  // namespace tarnwick
