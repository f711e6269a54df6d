#include "session.h"

namespace tarnwick::testing {

bool RunSession(ScriptedKeys& keys, const std::function<void()>& code) {
  console.screen = TextScreen();
  console.screen.SetBackground(1);
  console.screen.SetTextColour(15);
  console.keys = &keys;
  bool returned = true;
  try {
    code();
  } catch (const ScriptEnded&) {
    returned = false;
  }
  console.keys = nullptr;
  return returned;
}

}  // namespace tarnwick::testing
