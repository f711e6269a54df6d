// Where the console's keys come from: the terminal in the program, a script in tests.
#pragma once

#include <cstdint>

namespace tarnwick {

class TextScreen;

// DOS key codes: an extended key is a zero code and then its PC scan code.
namespace dos_key {
inline constexpr std::uint8_t kExtended = 0;
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kEsc = 27;
// Scan codes that follow kExtended.
inline constexpr std::uint8_t kF1 = 59;  // F1 to F10 are 59 to 68
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPageUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPageDown = 81;
inline constexpr std::uint8_t kInsert = 82;
inline constexpr std::uint8_t kDelete = 83;
}  // namespace dos_key

class KeySource {
 public:
  virtual ~KeySource() = default;
  // Waits for the next key code. The screen is what the user should see meanwhile.
  virtual std::uint8_t ReadKey(const TextScreen& screen) = 0;
};

}  // namespace tarnwick
