// Peak resident size: the built program in a pseudo-terminal through the main menu, a planet
// screen and one change, read from /proc before its last key, against a minimal curses
// program that paints one full screen in colour, read while it waits for its key.
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>

#include "support/bench_game.h"
#include "support/figures.h"
#include "support/played_journals.h"
#include "support/pseudo_terminal.h"

namespace tarnwick::bench {
namespace {

constexpr int kRuns = 7;
constexpr int kQuietMs = 60;  // longer than the Esc delay

const std::vector<std::string> kEnvironment = {"TERM=screen-256color", "LC_ALL=C.UTF-8",
                                               "PATH=/usr/bin:/bin"};

void TypeEach(PseudoTerminal& terminal, std::string_view keys) {
  for (char key : keys) {
    terminal.Type(std::string_view(&key, 1));
    terminal.ReadUntilQuiet(kQuietMs);
  }
}

long ProgramPeak(const BenchGame& game) {
  PseudoTerminal terminal;
  const pid_t pid = terminal.Start({TARNWICK_BINARY}, game.Path().string(), kEnvironment);
  terminal.ReadUntilQuiet(200);
  TypeEach(terminal, "146\r");   // planet 46
  TypeEach(terminal, "MI100 ");  // its mines, and the key after "NEW VALUE "
  TypeEach(terminal, "\x1b");    // back at the main menu
  const long peak = StatusKilobytes(pid, "VmHWM");
  TypeEach(terminal, "\x1b");
  waitpid(pid, nullptr, 0);
  return peak;
}

long FloorPeak(const BenchGame& game) {
  PseudoTerminal terminal;
  const pid_t pid = terminal.Start({TARNWICK_MEMORY_FLOOR}, game.Path().string(), kEnvironment);
  terminal.ReadUntilQuiet(200);
  const long peak = StatusKilobytes(pid, "VmHWM");
  terminal.Type("x");
  waitpid(pid, nullptr, 0);
  return peak;
}

}  // namespace
}  // namespace tarnwick::bench

int main() {
  using namespace tarnwick;
  using namespace tarnwick::bench;
  BenchGame game;
  std::vector<double> program;
  std::vector<double> floor;
  for (int run = 0; run < kRuns; ++run) {
    program.push_back(static_cast<double>(ProgramPeak(game)));
    floor.push_back(static_cast<double>(FloorPeak(game)));
  }
  PrintFigure("peak resident size of a session", Median(program), Median(floor), "kB",
              Limit::kRatioAtMost, 1.2);

  // The same session on the journal of a 100-turn game, beside one on a journal of 500 lines
  // (one change of every planet, as the long one ends with): what a change holds does not grow
  // with the journal.
  const long_game::JournaledGame* played[] = {&Journals().shorter, &Journals().longer};
  std::vector<double> peaks[2];
  for (int run = 0; run < kRuns; ++run) {
    for (int length = 0; length < 2; ++length) {
      Load(game, *played[length]);
      peaks[length].push_back(static_cast<double>(ProgramPeak(game)));
    }
  }
  PrintFigure("peak resident size after a change, 100-turn journal (floor: 500 lines)",
              Median(peaks[1]), Median(peaks[0]), "kB", Limit::kRatioAtMost, 1.1);
  return 0;
}
