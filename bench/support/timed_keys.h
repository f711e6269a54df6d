// A key source between the program and the terminal that times what the program does with
// each key, in the program's own thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "console/key_source.h"
#include "pseudo_terminal.h"

namespace tarnwick::bench {

// Each key is typed on the terminal and waited for there before the clock starts, so the
// time is the program's own: the key read, what it does with it, and the frame that curses
// writes when the program asks for the next key. The frame's drawing is timed together with
// the next key's read, which costs what this key's did.
class TimedKeys : public KeySource {
 public:
  explicit TimedKeys(PseudoTerminal& terminal) : terminal_(terminal) {}

  void Attach(KeySource& terminal_keys) { terminal_keys_ = &terminal_keys; }
  // Queues keys and waits until the program has taken them all and asks for another.
  void TypeAndWait(std::string_view keys);
  // Queues the last keys, after which the program asks for none.
  void TypeLast(std::string_view keys);
  // For each key whose frame is written: the time from the key until its frame, in seconds.
  std::vector<double> KeyToFrame() const;

  std::uint8_t ReadKey(const TextScreen& screen) override;

 private:
  PseudoTerminal& terminal_;
  KeySource* terminal_keys_ = nullptr;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<char> queued_;
  bool waiting_ = false;
  std::optional<Clock::time_point> delivered_;
  std::vector<double> read_and_draw_;  // per key: the previous frame drawn, this key read
  std::vector<double> processing_;     // per key: from its delivery until the next is asked for
};

}  // namespace tarnwick::bench
