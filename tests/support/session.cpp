#include "session.h"

namespace tarnwick::testing {

bool RunSession(ScriptedKeys& keys, const std::function<void()>& code) {
  console.screen = TextScreen();
  console.screen.SetBackground(1);
  console.screen.SetTextColour(15);
  console.keys = &keys;
  // Whatever leaves the code, the console must not keep a script that is about to go.
  struct Unhook {
    ~Unhook() { console.keys = nullptr; }
  } unhook;
  try {
    code();
  } catch (const ScriptEnded&) {
    return false;
  }
  return true;
}

}  // namespace tarnwick::testing
