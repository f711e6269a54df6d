// A fixed-seed generator of our own: the standard engines' distributions differ between
// libraries, and the demo game must have the same bytes on every machine.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarnwick::demo {

class DemoRandom {
 public:
  explicit DemoRandom(std::uint64_t seed) : state_(seed) {}

  // 0 to count - 1, for count from 1.
  int Below(int count) {
    return static_cast<int>((Next() * static_cast<std::uint64_t>(count)) >> 32);
  }
  int Between(int low, int high) { return low + Below(high - low + 1); }
  bool Chance(int percent) { return Below(100) < percent; }
  // length characters drawn from alphabet.
  std::string Text(std::string_view alphabet, int length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += alphabet[Below(static_cast<int>(alphabet.size()))];
    return text;
  }

 private:
  // SplitMix64: a counter stirred by two multiplications, whose output has no pattern
  // that a fixed number of draws per record could pick up.
  std::uint64_t Next() {
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t mixed = state_;
    mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9ULL;
    mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBULL;
    return (mixed ^ (mixed >> 31)) >> 32;
  }

  std::uint64_t state_;
};

}  // namespace tarnwick::demo
