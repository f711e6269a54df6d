// A fixture for runs of the built binary under strace, which makes a fault happen at an exact
// call; the tests are skipped where strace cannot trace.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "command_run.h"
#include "game_dir.h"
#include "journal_lines.h"

namespace tarnwick::testing {

// The calls of one kind that a long command makes, from first to last, cut into slices that
// run side by side as cases of their own. In the final slice last is 0: it runs on to the
// command's last such call.
struct CallSlice {
  int first = 1;
  int last = 0;

  bool Holds(int call) const { return call >= first && (last == 0 || call <= last); }
  // How many calls the slice holds, of a command that makes at least calls of them.
  int Count(int calls) const { return (last == 0 ? calls : last) - first + 1; }
};

// Slices of slice calls each over a command that makes at least calls.
inline std::vector<CallSlice> CallSlices(int calls, int slice) {
  std::vector<CallSlice> slices;
  for (int first = 1; first <= calls; first += slice) {
    slices.push_back({first, first + slice > calls ? 0 : first + slice - 1});
  }
  return slices;
}

// Base is ::testing::Test or a ::testing::TestWithParam.
template <typename Base = ::testing::Test>
class StraceCommandTest : public StraceTest<Base> {
 protected:
  // The words run in dir as ever: a change before, a look after.
  CommandRun Run(const GameDir& dir, const std::vector<std::string>& words) const {
    return RunCommand(TARNWICK_BINARY, words, dir.Path());
  }

  // The words run in dir under strace, which injects the fault (as -e inject= takes it:
  // "pwrite64:signal=KILL:when=3") counting only the calls that filters leave it (-P FILE,
  // -e trace=CALLS).
  CommandRun RunInjected(const GameDir& dir, const std::string& inject,
                         const std::vector<std::string>& words,
                         const std::vector<std::string>& filters = {}) const {
    std::vector<std::string> arguments = {"-o", "/dev/null"};
    arguments.insert(arguments.end(), filters.begin(), filters.end());
    arguments.insert(arguments.end(), {"-e", "inject=" + inject, TARNWICK_BINARY});
    arguments.insert(arguments.end(), words.begin(), words.end());
    return RunCommand(*this->strace_, arguments, dir.Path(), {kNoLeakCheck});
  }
};

}  // namespace tarnwick::testing
