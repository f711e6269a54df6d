// Key to first byte, end to end: a key written to a pseudo-terminal until the first byte of
// the answer comes back, for the built program at the planet code prompt and for a raw echo
// program on the same pseudo-terminal, in turns, each turn's median kept.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>

#include "support/bench_game.h"
#include "support/figures.h"
#include "support/pseudo_terminal.h"

namespace tarnwick::bench {
namespace {

constexpr int kTurns = 7;
constexpr int kKeysPerTurn = 200;
// Between an answer and the next key, as between two keys typed quickly.
constexpr auto kGap = std::chrono::milliseconds(2);

const std::vector<std::string> kEnvironment = {"TERM=screen-256color", "LC_ALL=C.UTF-8",
                                               "PATH=/usr/bin:/bin"};

double Microseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::micro>(duration).count();
}

// Times one key until the first byte of its answer, then reads the rest of it.
double TimeKey(PseudoTerminal& terminal, std::size_t answer_bytes) {
  std::this_thread::sleep_for(kGap);
  terminal.Drain();  // a byte left over would make this key look instant
  const Clock::time_point start = Clock::now();
  terminal.Type("Z");
  if (!terminal.ReadFirstByte()) throw std::runtime_error("no answer to a key");
  const double time = Microseconds(Clock::now() - start);
  if (answer_bytes > 1 && !terminal.ReadBytes(answer_bytes - 1)) {
    throw std::runtime_error("the answer did not come whole");
  }
  return time;
}

void WaitForEnd(pid_t pid) {
  waitpid(pid, nullptr, 0);
}

double EchoTurn(PseudoTerminal& terminal, const BenchGame& game) {
  const pid_t pid = terminal.Start({TARNWICK_ECHO_FLOOR}, game.Path().string(), kEnvironment);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // its raw mode set
  std::vector<double> times;
  for (int key = 0; key < kKeysPerTurn; ++key) times.push_back(TimeKey(terminal, 1));
  terminal.Type("\x1b");
  WaitForEnd(pid);
  terminal.ReadUntilQuiet(20);
  return Median(times);
}

struct ProgramTimes {
  double echoed;   // the first key of an unknown code
  double refused;  // the second
};

ProgramTimes ProgramTurn(PseudoTerminal& terminal, const BenchGame& game) {
  const pid_t pid = terminal.Start({TARNWICK_BINARY}, game.Path().string(), kEnvironment);
  terminal.ReadUntilQuiet(200);
  for (const char* key : {"1", "4", "6", "\r"}) {
    terminal.Type(key);
    terminal.ReadUntilQuiet(50);
  }
  std::size_t answer[2] = {};
  for (std::size_t& bytes : answer) {
    terminal.Type("Z");
    bytes = terminal.ReadUntilQuiet(50);
  }
  std::vector<double> echoed;
  std::vector<double> refused;
  for (int code = 0; code < kKeysPerTurn; ++code) {
    echoed.push_back(TimeKey(terminal, answer[0]));
    refused.push_back(TimeKey(terminal, answer[1]));
  }
  // Esc at the code prompt, then at the main menu, each longer than the Esc delay alone.
  for (int level = 0; level < 2; ++level) {
    terminal.Type("\x1b");
    terminal.ReadUntilQuiet(100);
  }
  WaitForEnd(pid);
  return {Median(echoed), Median(refused)};
}

}  // namespace
}  // namespace tarnwick::bench

int main() {
  using namespace tarnwick::bench;
  try {
    BenchGame game;
    PseudoTerminal terminal;
    std::vector<double> echo;
    std::vector<double> echoed;
    std::vector<double> refused;
    for (int turn = 0; turn < kTurns; ++turn) {
      echo.push_back(EchoTurn(terminal, game));
      const ProgramTimes times = ProgramTurn(terminal, game);
      echoed.push_back(times.echoed);
      refused.push_back(times.refused);
    }
    PrintFigure("key to first byte, refused code, end to end", Median(refused), Median(echo), "us",
                Limit::kRatioAtMost, 1.5);
    PrintFigure("key to first byte, echoed key, end to end", Median(echoed), Median(echo), "us",
                Limit::kRatioAtMost, 1.5);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "key_latency: %s\n", error.what());
    return 1;
  }
  return 0;
}
