// The whole program on the real terminal code, run on a thread of this process with a
// pseudo-terminal as its standard input and output, in a demo game folder.
#pragma once

#include <atomic>
#include <optional>
#include <string_view>
#include <thread>

#include "bench_game.h"
#include "pseudo_terminal.h"
#include "timed_keys.h"

namespace tarnwick::bench {

class InProcessSession {
 public:
  // Starts the program (TERM=screen-256color, a UTF-8 locale) and waits for its main menu.
  // With timed keys, the program reads its keys through TimedKeys, and only what they type.
  enum class Keys { kTyped, kTimed };
  explicit InProcessSession(Keys keys = Keys::kTyped);
  // Leaves the program with Esc keys, waits for it and takes the standard streams back.
  ~InProcessSession();
  InProcessSession(const InProcessSession&) = delete;
  InProcessSession& operator=(const InProcessSession&) = delete;

  TimedKeys& Timed() { return *timed_keys_; }
  // Types the keys one by one, each answer read to its end; gives the bytes of the last.
  std::size_t TypeEach(std::string_view keys);

 private:
  BenchGame game_;
  PseudoTerminal terminal_;
  std::optional<TimedKeys> timed_keys_;
  int saved_input_ = -1;
  int saved_output_ = -1;
  std::atomic<bool> finished_ = false;
  std::thread program_;
};

}  // namespace tarnwick::bench
