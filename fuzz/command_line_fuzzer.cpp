// The command line (show, set, undo, report) on commands derived from the input, in a game
// directory made from it too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fault_injection.h"
#include "run_support.h"
#include "scratch_dir.h"

namespace tarnwick::fuzz {
namespace {

// Enough commands for a change, its undo and a look; few enough that a run stays short.
constexpr std::size_t kMostCommands = 8;
constexpr std::size_t kMostWords = 16;

// Commands are separated by line ends, their arguments by NUL bytes.
std::vector<std::vector<std::string>> Commands(std::span<const std::uint8_t> script) {
  std::vector<std::vector<std::string>> commands(1, std::vector<std::string>(1));
  for (const std::uint8_t byte : script) {
    if (byte == '\n') {
      if (commands.size() == kMostCommands) break;
      commands.emplace_back(1);
    } else if (byte == '\0') {
      if (commands.back().size() < kMostWords) commands.back().emplace_back();
    } else {
      commands.back().back() += static_cast<char>(byte);
    }
  }
  return commands;
}

// The run-time errors behind the statuses; any status the command line does not give breaks.
std::vector<RunError> RunCommands(std::span<const std::uint8_t> script) {
  std::vector<RunError> errors;
  for (const std::vector<std::string>& words : Commands(script)) {
    const bool fired_before = FaultFired();
    const CommandResult result = RunCommand(words);
    // A program killed reports nothing, and no command comes after it in its run.
    if (Killed()) {
      CloseProgramFiles();
      break;
    }
    if (result.status == 1) {
      errors.push_back(ReportedError(result));
      errors.back().injected =
          !fired_before && FaultFired() && errors.back().number == InjectedErrorNumber();
    } else if (result.status < 0 || result.status > 5) {
      Broken("status " + std::to_string(result.status) + ": " + result.errors);
    }
    CloseProgramFiles();
  }
  return errors;
}

}  // namespace
}  // namespace tarnwick::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tarnwick::fuzz::FuzzOneInput({data, size}, tarnwick::fuzz::RunCommands);
  return 0;
}
