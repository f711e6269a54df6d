// The full-screen program on a scripted key sequence, in a game directory made from the input.
#include <cstddef>
#include <cstdint>

#include "console/console.h"
#include "console/scripted_keys.h"
#include "files/run_time_error.h"
#include "run_support.h"
#include "scratch_dir.h"
#include "shell/program.h"

namespace tarnwick::fuzz {
namespace {

// Enough keys for several changes, few enough that a run stays short.
constexpr std::size_t kMostKeys = 256;

// Plays the keys until they run out or a run-time error stops the program.
std::vector<RunError> RunOnKeys(std::span<const std::uint8_t> script) {
  ScriptedKeys keys;
  for (const std::uint8_t key : script.first(std::min(script.size(), kMostKeys))) keys.Key(key);
  console.screen = TextScreen();
  console.keys = &keys;
  std::vector<RunError> errors;
  try {
    RunProgram();
  } catch (const ScriptEnded&) {
  } catch (const RunTimeError& error) {
    const std::optional<RunError> reported = ErrorReported(error.Report());
    if (!reported) Broken("a run-time error without its report: " + error.Report());
    errors.push_back(*reported);
  }
  console.keys = nullptr;
  CloseProgramFiles();
  return errors;
}

}  // namespace
}  // namespace tarnwick::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tarnwick::fuzz::FuzzOneInput({data, size}, tarnwick::fuzz::RunOnKeys);
  return 0;
}
