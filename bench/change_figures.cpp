// The changes of a whole file as processes, as a host runs them, each against its floor as a
// process of its own (change_floor): the same files read whole, one journal append of the same
// bytes, one write of the file, the two flushes and what the change prints, in turns with it.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "support/bench_game.h"
#include "support/figures.h"
#include "support/processes.h"
#include "support/whole_changes.h"

namespace tarnwick::bench {
namespace {

std::vector<std::string> Program(std::vector<std::string> words) {
  words.front() = TARNWICK_BINARY;
  return words;
}

std::vector<unsigned char> From(const std::vector<unsigned char>& bytes, std::size_t start) {
  return {bytes.begin() + static_cast<long>(std::min(start, bytes.size())), bytes.end()};
}

void ChangeFigure(const WholeChange& change) {
  BenchGame game;
  game.Write("tarnwick.log", std::string_view());
  WriteInputs(game);
  if (!change.made_first.empty()) TimeProcess(Program(change.made_first), "/dev/null", "/dev/null");
  const std::vector<unsigned char> file = game.Read(change.file);
  const std::vector<unsigned char> journal = game.Read("tarnwick.log");
  const auto restore = [&] {
    game.Write(change.file, file);
    game.Write("tarnwick.log", journal);
  };

  // The change made once, for the bytes its floor writes.
  const std::vector<std::string> command = Program(change.words);
  TimeProcess(command, "change.out", "change.err");
  const std::vector<unsigned char> parts[] = {From(game.Read("tarnwick.log"), journal.size()),
                                              game.Read(change.file), game.Read("change.out"),
                                              game.Read("change.err")};
  std::vector<unsigned char> bytes;
  std::vector<std::string> floor = {TARNWICK_CHANGE_FLOOR, change.file, "tarnwick.log",
                                    "change.bytes"};
  for (const std::vector<unsigned char>& part : parts) {
    bytes.insert(bytes.end(), part.begin(), part.end());
    floor.push_back(std::to_string(part.size()));
  }
  game.Write("change.bytes", bytes);
  if (!change.input.empty()) floor.push_back(change.input);

  std::vector<double> command_turns, floor_turns;
  for (int turn = 0; turn < kTurns; ++turn) {
    std::vector<double> command_times, floor_times;
    for (int run = 0; run < kRunsPerTurn; ++run) {
      restore();
      command_times.push_back(TimeProcess(command, "/dev/null", "/dev/null"));
      restore();
      floor_times.push_back(TimeProcess(floor, "/dev/null", "/dev/null"));
    }
    command_turns.push_back(Median(command_times));
    floor_turns.push_back(Median(floor_times));
  }
  PrintFigure(change.figure + ", as a process (floor: read, append, write, flushes)",
              Median(command_turns), Median(floor_turns), "us", Limit::kRatioAtMost, change.bound);
}

}  // namespace
}  // namespace tarnwick::bench

int main() {
  try {
    for (const tarnwick::bench::WholeChange& change : tarnwick::bench::WholeChanges()) {
      tarnwick::bench::ChangeFigure(change);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "change_figures: %s\n", error.what());
    return 1;
  }
  return 0;
}
