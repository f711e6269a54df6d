/*
 * Queues key bytes at the back and hands them out from the front, one per ReadKey, so keys play in
 * the order the chained calls added them.
 */
#include "console/scripted_keys.h"

namespace tarnwick {

ScriptedKeys& ScriptedKeys::Type(std::string_view typed) {
  for (char c : typed) keys_.push_back(static_cast<std::uint8_t>(c));
  return *this;
}

ScriptedKeys& ScriptedKeys::Key(std::uint8_t code) {
  keys_.push_back(code);
  return *this;
}

ScriptedKeys& ScriptedKeys::Extended(std::uint8_t scan_code) {
  // One extended key thus takes two ReadKey calls.
  keys_.push_back(dos_key::kExtended);
  keys_.push_back(scan_code);
  return *this;
}

std::uint8_t ScriptedKeys::ReadKey(const TextScreen&) {
  if (keys_.empty()) throw ScriptEnded();
  const std::uint8_t key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace tarnwick
