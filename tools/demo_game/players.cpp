#include "players.h"

#include <string_view>

namespace tarnwick::demo {

namespace {

constexpr std::size_t kFileSize = 450;  // through the build queue's word at 448
constexpr std::size_t kPlaying = 46;
constexpr std::size_t kPasswords = 68;
constexpr std::size_t kHalf = 10;
constexpr int kRaces = 11;

// Byte i of the password is byte i of the first half less byte 9 - i of the second, plus 32.
void PutPassword(Bytes& bytes, int race, std::string_view text) {
  const std::size_t first = kPasswords + kHalf * static_cast<std::size_t>(race - 1);
  const std::size_t second = first + kHalf * kRaces;
  for (std::size_t i = 0; i < kHalf; ++i) {
    bytes[second + i] = static_cast<std::uint8_t>(37 * race + 11 * i);
  }
  for (std::size_t i = 0; i < kHalf; ++i) {
    const std::uint8_t c = i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0;
    bytes[first + i] = static_cast<std::uint8_t>(c - 32 + bytes[second + kHalf - 1 - i]);
  }
}

}  // namespace

Bytes MakePlayers() {
  Bytes bytes(kFileSize);
  RecordWriter writer(bytes, 0);
  for (int race = 1; race <= kRaces; ++race) {
    writer.Word(kPlaying + 2 * static_cast<std::size_t>(race - 1), 1);
    PutPassword(bytes, race, race == kPlayerWithPassword ? "demo" : "NOPASSWORD");
  }
  return bytes;
}

}  // namespace tarnwick::demo
