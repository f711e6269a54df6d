// The full-screen program on a scripted key sequence, in a game directory made from the input.
#include <cstddef>
#include <cstdint>

#include "console/console.h"
#include "console/scripted_keys.h"
#include "fault_injection.h"
#include "files/run_time_error.h"
#include "run_support.h"
#include "scratch_dir.h"
#include "shell/program.h"

namespace tarnwick::fuzz {
namespace {

// Enough keys for several changes, few enough that a run stays short.
constexpr std::size_t kMostKeys = 256;

// The keys of a program that can be killed: none comes after the kill.
class KeysUntilKilled : public KeySource {
 public:
  explicit KeysUntilKilled(ScriptedKeys& keys) : keys_(keys) {}
  std::uint8_t ReadKey(const TextScreen& screen) override {
    if (Killed()) throw ScriptEnded();
    return keys_.ReadKey(screen);
  }

 private:
  ScriptedKeys& keys_;
};

// Plays the keys until they run out, the program is killed or a run-time error stops it.
void RunOnKeys(std::span<const std::uint8_t> script, RunContext& run) {
  ScriptedKeys scripted;
  for (const std::uint8_t key : script.first(std::min(script.size(), kMostKeys))) {
    scripted.Key(key);
  }
  KeysUntilKilled keys(scripted);
  console.screen = TextScreen();
  console.keys = &keys;
  std::vector<RunError>& errors = run.facts.errors;
  try {
    RunProgram();
  } catch (const ScriptEnded&) {
  } catch (const RunTimeError& error) {
    const std::optional<RunError> reported = ErrorReported(error.Report());
    if (!reported) Broken("a run-time error without its report: " + error.Report());
    if (!Killed()) {
      errors.push_back(*reported);
      errors.back().injected = FaultFired() && reported->number == InjectedErrorNumber();
    }
  }
  console.keys = nullptr;
  CloseProgramFiles();
}

}  // namespace
}  // namespace tarnwick::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tarnwick::fuzz::FuzzOneInput({data, size}, tarnwick::fuzz::RunOnKeys);
  return 0;
}
