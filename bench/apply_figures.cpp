// apply in this process: show's JSON of every ship applied back with nothing changed, against
// the show alone; and one hostile object of many keys, against sixteen times one of a sixteenth
// as many, which only time linear in the input's length keeps to. (500 ships' changed crew
// applied stands beside its plain floor in file_bench.)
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

// One run of the command line, its standard output and error sent to the files named; it must
// end with the status expected.
double Timed(std::vector<std::string> words, const char* out = "/dev/null", int expected = 0) {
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
  if (status != expected)
    throw std::runtime_error(words[1] + " ended with status " + std::to_string(status));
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

    // Every key is read before the first unknown one is refused (status 2).
    const auto many_keys = [](int keys) {
      std::string line = "{\"kind\":\"ship\",\"number\":1";
      for (int key = 0; key < keys; ++key) line += ",\"k" + std::to_string(key) + "\":1";
      return line + "}\n";
    };
    game.Write("keys.json", many_keys(160000));
    game.Write("few_keys.json", many_keys(10000));
    std::vector<double> many, few;
    for (int run = 0; run < kRuns; ++run) {
      many.push_back(Timed({"tarnwick", "apply", "keys.json"}, "/dev/null", 2));
      few.push_back(16 * Timed({"tarnwick", "apply", "few_keys.json"}, "/dev/null", 2));
    }
    PrintFigure("apply of one object of 160,000 keys (floor: 16 times 10,000 keys)", Median(many),
                Median(few), "us", Limit::kRatioAtMost, 2);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "apply_figures: %s\n", error.what());
    return 1;
  }
  return 0;
}
