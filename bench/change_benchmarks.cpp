// The changes of a whole file, in-process: the program's own work without a process's start,
// beside the plain calls that do the same in this process: its files read whole, the bytes it
// appends to the journal appended with one write and flushed, the file it changes written with
// one write and flushed, and what it prints written with one write each. No target: those are
// held by the same changes as processes (change_figures), as a host runs them.
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "support/bench_game.h"
#include "support/figure_pairs.h"
#include "support/quiet_command.h"
#include "support/whole_changes.h"

namespace tarnwick::bench {
namespace {

// What a change starts from and leaves, and what it prints.
struct Before {
  std::vector<unsigned char> file, journal;
};
struct After {
  std::vector<unsigned char> file, appended, out, err;
};

Before Prepare(benchmark::State& state, const BenchGame& game, const WholeChange& change) {
  game.Write("tarnwick.log", std::string_view());
  WriteInputs(game);
  if (!change.made_first.empty() && !QuietCommand(change.made_first).Run()) {
    state.SkipWithError("the change it starts from failed");
  }
  Before before{game.Read(change.file), game.Read("tarnwick.log")};
  if (before.file.empty()) state.SkipWithError(("no " + change.file).c_str());
  return before;
}

void Restore(const BenchGame& game, const WholeChange& change, const Before& before) {
  game.Write(change.file, before.file);
  game.Write("tarnwick.log", before.journal);
}

void TimeChange(benchmark::State& state, const WholeChange& change) {
  BenchGame game;
  const Before before = Prepare(state, game, change);
  QuietCommand command(change.words);
  for (auto _ : state) {
    state.PauseTiming();
    Restore(game, change, before);
    state.ResumeTiming();
    if (!command.Run()) state.SkipWithError("the command failed");
  }
}

// The change made once, for the bytes the floor writes.
After Made(benchmark::State& state, const BenchGame& game, const WholeChange& change,
           const Before& before) {
  if (!QuietCommand(change.words, "floor.out", "floor.err").Run()) {
    state.SkipWithError("the command failed");
  }
  const std::vector<unsigned char> journal = game.Read("tarnwick.log");
  After after{game.Read(change.file), {}, game.Read("floor.out"), game.Read("floor.err")};
  if (journal.size() > before.journal.size()) {
    after.appended.assign(journal.begin() + static_cast<long>(before.journal.size()),
                          journal.end());
  }
  return after;
}

bool ReadWhole(const std::string& name, std::vector<unsigned char>& bytes) {
  const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat status {};
  if (fd < 0 || fstat(fd, &status) != 0) return false;
  bytes.resize(static_cast<std::size_t>(status.st_size));
  const bool whole = read(fd, bytes.data(), bytes.size()) == status.st_size;
  close(fd);
  return whole;
}

bool WriteWhole(int fd, const std::vector<unsigned char>& bytes) {
  return bytes.empty() ||
         write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

void TimeChangeFloor(benchmark::State& state, const WholeChange& change) {
  BenchGame game;
  const Before before = Prepare(state, game, change);
  const After after = Made(state, game, change, before);
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  std::vector<unsigned char> input, journal, file;
  for (auto _ : state) {
    state.PauseTiming();
    Restore(game, change, before);
    state.ResumeTiming();
    bool done = (change.input.empty() || ReadWhole(change.input, input)) &&
                ReadWhole("tarnwick.log", journal) && ReadWhole(change.file, file);
    const int log = open("tarnwick.log", O_WRONLY | O_APPEND | O_CLOEXEC);
    const int fd = open(change.file.c_str(), O_WRONLY | O_CLOEXEC);
    done = done && log >= 0 && fd >= 0 && WriteWhole(log, after.appended) && fdatasync(log) == 0 &&
           pwrite(fd, after.file.data(), after.file.size(), 0) ==
               static_cast<ssize_t>(after.file.size()) &&
           fdatasync(fd) == 0 && WriteWhole(null, after.out) && WriteWhole(null, after.err);
    close(fd);
    close(log);
    if (!done) state.SkipWithError("a call failed");
  }
  close(null);
}

void Timed(benchmark::internal::Benchmark* benchmark) {
  benchmark->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)->ReportAggregatesOnly();
}

const int kRegistered = [] {
  for (const WholeChange& change : WholeChanges()) {
    const std::string measured = "TimeChange/" + change.name;
    const std::string floor = "TimeChangeFloor/" + change.name;
    Timed(benchmark::RegisterBenchmark(measured.c_str(), TimeChange, change));
    Timed(benchmark::RegisterBenchmark(floor.c_str(), TimeChangeFloor, change));
    AddFigure({change.figure + ", in-process (floor: read, append, write, flushes)", measured,
               floor, Limit::kNone, 0});
  }
  return 0;
}();

}  // namespace
}  // namespace tarnwick::bench
