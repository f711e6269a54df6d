// Key to frame in-process: a key at the planet code prompt, from the moment it can be read
// on the pseudo-terminal until ncurses has written the frame that answers it. The keys of
// an unknown code: the first is echoed, the second refused and the planet drawn anew from
// its file.
#include <cstddef>
#include <vector>

#include <benchmark/benchmark.h>

#include "support/figure_pairs.h"
#include "support/in_process_session.h"

namespace tarnwick::bench {
namespace {

constexpr int kCodesTimed = 400;

// timed_key: 0 for the echoed key, 1 for the refused code.
void KeyToFrame(benchmark::State& state, std::size_t timed_key) {
  InProcessSession session(InProcessSession::Keys::kTimed);
  TimedKeys& keys = session.Timed();
  keys.TypeAndWait("146\r");
  keys.TypeAndWait("ZZ");
  // A key's time is known once the next key is read, when its frame has been drawn; so each
  // pass completes the refused code of the pass before and its own echoed key.
  std::size_t known = keys.KeyToFrame().size();
  for (auto _ : state) {
    keys.TypeAndWait("ZZ");
    const std::vector<double> times = keys.KeyToFrame();
    state.SetIterationTime(times.at(timed_key == 0 ? known + 1 : known));
    known += 2;
  }
}

void KeyToFrameEcho(benchmark::State& state) {
  KeyToFrame(state, 0);
}
void KeyToFrameRefusedCode(benchmark::State& state) {
  KeyToFrame(state, 1);
}

#define KEY_TIMED(function)           \
  BENCHMARK(function)                 \
      ->Unit(benchmark::kMicrosecond) \
      ->UseManualTime()               \
      ->Iterations(kCodesTimed)       \
      ->Repetitions(kRepetitions)     \
      ->ReportAggregatesOnly()

KEY_TIMED(KeyToFrameEcho);
KEY_TIMED(KeyToFrameRefusedCode);

const int kFigures[] = {
    AddFigure({"key to frame in-process, echoed key", "KeyToFrameEcho", "", Limit::kUnder, 100}),
    AddFigure(
        {"key to frame in-process, refused code", "KeyToFrameRefusedCode", "", Limit::kUnder, 100}),
};

}  // namespace
}  // namespace tarnwick::bench
