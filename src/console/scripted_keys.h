// A key source that plays a fixed list of keys, for tests.
#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string_view>

#include "console/key_source.h"

namespace tarnwick {

// Thrown when a script has no keys left, so a session that waits for more cannot hang.
class ScriptEnded : public std::runtime_error {
 public:
  ScriptEnded() : std::runtime_error("the key script ran out") {}
};

class ScriptedKeys : public KeySource {
 public:
  ScriptedKeys() = default;
  explicit ScriptedKeys(std::string_view typed) { Type(typed); }

  ScriptedKeys& Type(std::string_view typed);  // one key per character
  ScriptedKeys& Key(std::uint8_t code);
  ScriptedKeys& Extended(std::uint8_t scan_code);  // 0 and then the scan code
  ScriptedKeys& Enter() { return Key(13); }
  ScriptedKeys& Esc() { return Key(27); }

  std::uint8_t ReadKey(const TextScreen& screen) override;

 private:
  std::deque<std::uint8_t> keys_;
};

}  // namespace tarnwick
