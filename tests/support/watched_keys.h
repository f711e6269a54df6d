// Keys from a script, with a look at the screen before each one is read: for a test that
// changes the game's files at the moment a given screen shows.
#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "console/scripted_keys.h"
#include "console/text_screen.h"

namespace tarnwick::testing {

class WatchedKeys : public ScriptedKeys {
 public:
  WatchedKeys(std::string_view typed, std::function<void(const TextScreen&)> watch)
      : ScriptedKeys(typed), watch_(std::move(watch)) {}

  std::uint8_t ReadKey(const TextScreen& screen) override {
    watch_(screen);
    return ScriptedKeys::ReadKey(screen);
  }

 private:
  std::function<void(const TextScreen&)> watch_;
};

}  // namespace tarnwick::testing
