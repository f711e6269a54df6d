// The game's turn, as the host's nextturn.hst holds it: an 18-byte time stamp, then the turn
// number, a little-endian word. lastturn.hst has the same layout for the turn before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tarnwick {

inline constexpr std::string_view kNextTurnName = "nextturn.hst";
inline constexpr std::size_t kTurnNumberAt = 18;  // after the time stamp
inline constexpr std::int32_t kLastTurn = 32767;  // the most a signed word holds

// The turn in nextturn.hst of the current directory, found ignoring case. None where there is
// no such file, it cannot be read, it is cut short before its turn number, or that number is
// not 1 to kLastTurn: the turn only annotates a change, so it never stops one.
std::optional<std::int32_t> GameTurn();

// nextturn.hst's first bytes, up to its time stamp and turn number (fewer where it is shorter);
// none where there is no such file or it cannot be read.
std::optional<std::vector<std::uint8_t>> NextTurnHead();

// While one lives, nextturn.hst is read once, at the first question, and GameTurn and
// NextTurnHead answer from that read: one change asks both (its turn, the turns that are in)
// and opens each game file once. Not for more than one thread.
class NextTurnHeld {
 public:
  NextTurnHeld();
  ~NextTurnHeld();
  NextTurnHeld(const NextTurnHeld&) = delete;
  NextTurnHeld& operator=(const NextTurnHeld&) = delete;

 private:
  NextTurnHeld* outer_;
  std::optional<std::optional<std::vector<std::uint8_t>>> read_;  // unset until first asked

  friend std::optional<std::vector<std::uint8_t>> NextTurnHead();
};

}  // namespace tarnwick
