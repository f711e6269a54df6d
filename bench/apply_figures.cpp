// apply in this process: show's JSON of every ship applied back with nothing changed, against
// the show alone. (500 ships' changed crew applied stands beside its plain floor in file_bench.)
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "cli/command_line.h"
#include "support/bench_game.h"
#include "support/figures.h"

namespace tarnwick::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRuns = 41;

// One run of the command line, its standard output and error sent to the files named.
double Timed(std::vector<std::string> words, const char* out = "/dev/null") {
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::fflush(stdout);
  const int saved_out = dup(STDOUT_FILENO);
  const int saved_err = dup(STDERR_FILENO);
  const int to = open(out, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  dup2(to, STDOUT_FILENO);
  dup2(null, STDERR_FILENO);
  const Clock::time_point start = Clock::now();
  const int status = RunCommandLine(static_cast<int>(words.size()), argv.data());
  const double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  dup2(saved_out, STDOUT_FILENO);
  dup2(saved_err, STDERR_FILENO);
  for (const int descriptor : {saved_out, saved_err, to, null}) close(descriptor);
  if (status != 0)
    throw std::runtime_error(words[1] + " failed with status " + std::to_string(status));
  return micros;
}

}  // namespace
}  // namespace tarnwick::bench

int main() {
  using namespace tarnwick::bench;
  try {
    BenchGame game;
    Timed({"tarnwick", "show", "ship", "all", "--json"}, "ships.json");
    std::vector<double> show, round_trip;
    for (int run = 0; run < kRuns; ++run) {
      show.push_back(Timed({"tarnwick", "show", "ship", "all", "--json"}));
      round_trip.push_back(show.back() + Timed({"tarnwick", "apply", "ships.json"}));
    }
    PrintFigure("show ship all --json | apply, nothing changed (floor: the show alone)",
                Median(round_trip), Median(show), "us", Limit::kRatioAtMost, 2);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "apply_figures: %s\n", error.what());
    return 1;
  }
  return 0;
}
