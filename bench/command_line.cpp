// The command line as whole processes, against the shell tools a host would otherwise script
// the same work with, all started directly (no shell) in turns, each turn's median kept; and
// the show command's time in-process beside them.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cli/command_line.h"
#include "journal/journal_text.h"
#include "records/planet_record.h"
#include "support/bench_game.h"
#include "support/figures.h"
#include "support/played_journals.h"

extern char** environ;

namespace tarnwick::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kTurns = 7;
constexpr int kRunsPerTurn = 15;
constexpr int kInProcessRuns = 200;
constexpr std::int16_t kPlanet = 46;
constexpr std::uint32_t kMinesOffset = 7;

double Microseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::micro>(duration).count();
}

// A tool's path, looked up on PATH once before any timing, so that every process is started
// from its path alone, as the program is, and no side pays for the search.
std::string OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string_view folders = path != nullptr ? path : "/usr/bin:/bin";
  while (!folders.empty()) {
    const std::size_t end = std::min(folders.find(':'), folders.size());
    const std::string candidate = std::string(folders.substr(0, end)) + "/" + name;
    if (end > 0 && access(candidate.c_str(), X_OK) == 0) return candidate;
    folders.remove_prefix(std::min(end + 1, folders.size()));
  }
  throw std::runtime_error("no " + name + " on PATH");
}

// Starts the command with standard input and output on /dev/null and waits for it; gives the
// time from its start to its end.
double TimeProcess(const std::vector<std::string>& command) {
  std::vector<char*> arguments;
  for (const std::string& argument : command)
    arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) throw std::runtime_error("cannot start " + command[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  const Clock::time_point end = Clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(command[0] + " " + command[1] + " failed");
  }
  return Microseconds(end - start);
}

// The median of turns of runs of the two commands in alternation, each turn's median kept.
std::pair<double, double> AlternatingMedians(const std::vector<std::string>& command,
                                             const std::vector<std::string>& floor) {
  std::vector<double> command_turns, floor_turns;
  for (int turn = 0; turn < kTurns; ++turn) {
    std::vector<double> command_times, floor_times;
    for (int run = 0; run < kRunsPerTurn; ++run) {
      command_times.push_back(TimeProcess(command));
      floor_times.push_back(TimeProcess(floor));
    }
    command_turns.push_back(Median(command_times));
    floor_turns.push_back(Median(floor_times));
  }
  return {Median(command_turns), Median(floor_turns)};
}

// A real game's planets, where its folder lies beside the project, for the listing of them
// all; the demo game's 500 otherwise. Says which.
void UseRealGamePlanets(const BenchGame& game) {
  const std::filesystem::path real = std::filesystem::path(TARNWICK_REALGAME_DIR) / "pdata.hst";
  std::ifstream in(real, std::ios::binary);
  if (!in) {
    std::printf("show planet all: the demo game's planets (no %s)\n", real.c_str());
    return;
  }
  game.Write("pdata.hst", {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
  std::printf("show planet all: the real game's planets, %s\n", real.c_str());
}

// The command's peak resident size in kB, measured by peak_of.
double PeakOf(const BenchGame& game, const std::vector<std::string>& command) {
  std::vector<std::string> measured = {TARNWICK_PEAK_OF, (game.Path() / "peak.txt").string()};
  measured.insert(measured.end(), command.begin(), command.end());
  TimeProcess(measured);
  const std::vector<unsigned char> text = game.Read("peak.txt");
  return std::stod(std::string(text.begin(), text.end()));
}

// set and undo of planet 46, which neither played journal touches, timed on each in turns,
// with their peak memory.
void JournalLengthFigures(const BenchGame& game, const std::vector<std::string>& set) {
  const long_game::JournaledGame* games[] = {&Journals().shorter, &Journals().longer};
  const std::vector<std::string> undo = {TARNWICK_BINARY, "undo"};
  struct Figures {
    std::vector<double> set, undo, set_peak, undo_peak;
  } turns[2];
  for (int turn = 0; turn < kTurns; ++turn) {
    for (int length = 0; length < 2; ++length) {
      const long_game::JournaledGame& played = *games[length];
      Figures runs;
      Load(game, played);
      for (int run = 0; run < kRunsPerTurn; ++run) {
        Restore(game, played);
        runs.set.push_back(TimeProcess(set));
        runs.undo.push_back(TimeProcess(undo));
        if (run % 5 == 0) {
          Restore(game, played);
          runs.set_peak.push_back(PeakOf(game, set));
          runs.undo_peak.push_back(PeakOf(game, undo));
        }
      }
      turns[length].set.push_back(Median(runs.set));
      turns[length].undo.push_back(Median(runs.undo));
      turns[length].set_peak.push_back(Median(runs.set_peak));
      turns[length].undo_peak.push_back(Median(runs.undo_peak));
    }
  }
  const Figures& shorter = turns[0];
  const Figures& longer = turns[1];
  PrintFigure("set on a 100-turn journal (156,000 lines; floor: 500 lines)", Median(longer.set),
              Median(shorter.set), "us", Limit::kRatioAtMost, 1.2);
  PrintFigure("undo on a 100-turn journal (floor: 500 lines)", Median(longer.undo),
              Median(shorter.undo), "us", Limit::kRatioAtMost, 1.2);
  PrintFigure("peak memory of set on a 100-turn journal (floor: 500 lines)",
              Median(longer.set_peak), Median(shorter.set_peak), "kB", Limit::kRatioAtMost, 1.2);
  PrintFigure("peak memory of undo on a 100-turn journal (floor: 500 lines)",
              Median(longer.undo_peak), Median(shorter.undo_peak), "kB", Limit::kRatioAtMost, 1.2);
}

// The journal's lines from the one after its count-th commit line from the end: its last
// count changes alone, as a short journal.
std::string LastChanges(std::string_view journal, int count) {
  int commits = 0;
  for (std::size_t end = journal.size(); end > 1;) {
    const std::size_t feed = journal.rfind('\n', end - 2);
    const std::size_t start = feed == std::string_view::npos ? 0 : feed + 1;
    if (IsCommitLine(journal.substr(start, end - start)) && ++commits > count) {
      return std::string(kJournalHeader) + std::string(journal.substr(end));
    }
    end = start;
  }
  return std::string(journal);
}

// log -n 20 on the 100-turn game's journal, beside the same 20 changes alone, both over the
// planets the game leaves, so that the last change is found whole in them.
void LogFigure(const BenchGame& game) {
  const long_game::JournaledGame& played = Journals().longer;
  const std::string last_changes = LastChanges(played.journal, 20);
  const std::string_view journals[] = {last_changes, played.journal};
  const std::vector<std::string> log = {TARNWICK_BINARY, "log", "-n", "20"};
  game.Write("pdata.hst", played.planets);
  std::vector<double> turns[2];
  for (int turn = 0; turn < kTurns; ++turn) {
    for (int length = 0; length < 2; ++length) {
      game.Write("tarnwick.log", journals[length]);
      std::vector<double> runs;
      for (int run = 0; run < kRunsPerTurn; ++run) runs.push_back(TimeProcess(log));
      turns[length].push_back(Median(runs));
    }
  }
  PrintFigure("log -n 20 on a 100-turn journal (floor: its last 20 changes alone)",
              Median(turns[1]), Median(turns[0]), "us", Limit::kRatioAtMost, 1.2);
}

// map of the demo game against the three listings that read what it reads, planets, ships and
// starbases, their times added, in alternation.
void MapFigure() {
  const std::vector<std::string> map = {TARNWICK_BINARY, "map"};
  const std::vector<std::string> planets = {TARNWICK_BINARY, "show", "planet", "all", "--json"};
  const std::vector<std::string> ships = {TARNWICK_BINARY, "show", "ship", "all", "--json"};
  const std::vector<std::string> bases = {TARNWICK_BINARY, "show", "starbase", "all", "--json"};
  std::vector<double> map_turns, show_turns;
  for (int turn = 0; turn < kTurns; ++turn) {
    std::vector<double> map_times, show_times;
    for (int run = 0; run < kRunsPerTurn; ++run) {
      map_times.push_back(TimeProcess(map));
      show_times.push_back(TimeProcess(planets) + TimeProcess(ships) + TimeProcess(bases));
    }
    map_turns.push_back(Median(map_times));
    show_turns.push_back(Median(show_times));
  }
  PrintFigure("tarnwick map (floor: show planet, ship and starbase all --json)", Median(map_turns),
              Median(show_turns), "us", Limit::kRatioAtMost, 3);
}

// A copy of the real game's files in folder of the game's directory, each writable.
std::filesystem::path RealGameCopy(const BenchGame& game, const std::string& folder) {
  const std::filesystem::path copy = game.Path() / folder;
  std::filesystem::create_directories(copy);
  for (const auto& entry : std::filesystem::directory_iterator(TARNWICK_REALGAME_DIR)) {
    const std::filesystem::path to = copy / entry.path().filename();
    std::filesystem::copy_file(entry.path(), to, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::permissions(to, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
  }
  return copy;
}

// The median of turns of the command's runs, each turn's median kept.
double ProcessMedian(const std::vector<std::string>& command) {
  std::vector<double> turns;
  for (int turn = 0; turn < kTurns; ++turn) {
    std::vector<double> runs;
    for (int run = 0; run < kRunsPerTurn; ++run) runs.push_back(TimeProcess(command));
    turns.push_back(Median(runs));
  }
  return Median(turns);
}

// The three listings of every planet, ship and starbase of the game in directory.
double ShowAllMedian(const std::filesystem::path& directory) {
  double total = 0;
  for (const char* kind : {"planet", "ship", "starbase"}) {
    total +=
        ProcessMedian({TARNWICK_BINARY, "-C", directory.string(), "show", kind, "all", "--json"});
  }
  return total;
}

// check of the real game beside the three listings of it; diff of two copies 50 fields apart
// beside the listings of both.
void CheckAndDiffFigures(const BenchGame& game) {
  if (!std::filesystem::exists(std::filesystem::path(TARNWICK_REALGAME_DIR) / "pdata.hst")) {
    std::printf("check and diff: no real game at %s\n", TARNWICK_REALGAME_DIR);
    return;
  }
  const std::filesystem::path before = RealGameCopy(game, "before");
  const std::filesystem::path after = RealGameCopy(game, "after");
  // A colonists' tax rate no planet of the game has, on fifty planets: fifty fields.
  TimeProcess({TARNWICK_BINARY, "-C", after.string(), "set", "planet", "1-50", "CT", "77"});
  const double shows = ShowAllMedian(after);
  PrintFigure("tarnwick check of the real game (floor: show planet, ship, starbase all --json)",
              ProcessMedian({TARNWICK_BINARY, "-C", after.string(), "check"}), shows, "us",
              Limit::kRatioAtMost, 3);
  PrintFigure("tarnwick diff of two real games 50 fields apart (floor: the three shows of both)",
              ProcessMedian({TARNWICK_BINARY, "-C", after.string(), "diff", before.string()}),
              shows + ShowAllMedian(before), "us", Limit::kRatioAtMost, 2);
}

// show's own work, in this process, its output to /dev/null.
double ShowInProcess(std::vector<std::string> words) {
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::fflush(stdout);
  const int saved = dup(STDOUT_FILENO);
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  dup2(null, STDOUT_FILENO);
  std::vector<double> times;
  for (int run = 0; run < kInProcessRuns; ++run) {
    const Clock::time_point start = Clock::now();
    RunCommandLine(static_cast<int>(words.size()), argv.data());
    times.push_back(Microseconds(Clock::now() - start));
  }
  dup2(saved, STDOUT_FILENO);
  close(saved);
  close(null);
  return Median(times);
}

}  // namespace
}  // namespace tarnwick::bench

int main() {
  using namespace tarnwick;
  using namespace tarnwick::bench;
  try {
    BenchGame game;
    MapFigure();  // on the demo game as made
    CheckAndDiffFigures(game);
    const std::string mines = std::to_string(RecordPosition(kPlanetLayout, kPlanet) + kMinesOffset);
    const std::string record = std::to_string(RecordPosition(kPlanetLayout, kPlanet));
    const std::vector<std::string> set = {TARNWICK_BINARY,         "set", "planet",
                                          std::to_string(kPlanet), "MI",  "100"};
    const std::vector<std::string> show = {TARNWICK_BINARY, "show", "planet",
                                           std::to_string(kPlanet), "--json"};

    // What one set leaves in the journal, and the journal and planets it finds, for every run
    // alike: a change before it of another value, as a value set again changes nothing.
    std::vector<std::string> before = set;
    before.back() = "99";
    TimeProcess(before);
    const std::vector<unsigned char> journal = game.Read("tarnwick.log");
    const std::vector<unsigned char> planets = game.Read("pdata.hst");
    TimeProcess(set);
    const std::size_t line_length = game.Read("tarnwick.log").size() - journal.size();
    game.Write("line.txt", std::vector<unsigned char>(line_length - 1, 'x'));
    std::vector<unsigned char> line = game.Read("line.txt");
    line.push_back('\n');
    game.Write("line.txt", line);
    game.Write("two.bin", {100, 0});
    const std::string dd = OnPath("dd");
    const std::vector<std::string> dd_field = {
        dd,           "if=two.bin",    "of=pdata.hst",     "bs=2",
        "count=1",    "seek=" + mines, "oflag=seek_bytes", "conv=notrunc,fdatasync",
        "status=none"};
    const std::vector<std::string> dd_line = {
        dd, "if=line.txt", "of=copy.log", "oflag=append", "conv=notrunc,fdatasync", "status=none"};
    const std::vector<std::string> od = {OnPath("od"), "-A",   "d",  "-t", "u2",
                                         "-j",         record, "-N", "85", "pdata.hst"};

    std::vector<double> set_turns, dd_turns, show_turns, od_turns;
    for (int turn = 0; turn < kTurns; ++turn) {
      std::vector<double> set_times, dd_times, show_times, od_times;
      for (int run = 0; run < kRunsPerTurn; ++run) {
        game.Write("tarnwick.log", journal);
        game.Write("pdata.hst", planets);
        game.Write("copy.log", journal);
        set_times.push_back(TimeProcess(set));
        dd_times.push_back(TimeProcess(dd_field) + TimeProcess(dd_line));
        show_times.push_back(TimeProcess(show));
        od_times.push_back(TimeProcess(od));
      }
      set_turns.push_back(Median(set_times));
      dd_turns.push_back(Median(dd_times));
      show_turns.push_back(Median(show_times));
      od_turns.push_back(Median(od_times));
    }
    PrintFigure("tarnwick set planet 46 MI 100, as a process", Median(set_turns), Median(dd_turns),
                "us", Limit::kRatioAtMost, 1.5);
    PrintFigure("tarnwick show planet 46 --json, as a process", Median(show_turns),
                Median(od_turns), "us", Limit::kRatioAtMost, 2);
    PrintNote("tarnwick show planet 46 --json, in-process",
              ShowInProcess({"tarnwick", "show", "planet", std::to_string(kPlanet), "--json"}),
              "us");

    // Every planet in one call, against a dump of the file's every byte.
    UseRealGamePlanets(game);
    const std::vector<std::string> show_all = {TARNWICK_BINARY, "show", "planet", "all", "--json"};
    const std::vector<std::string> od_all = {OnPath("od"), "-An", "-tu1", "-v", "pdata.hst"};
    const auto [all_median, od_all_median] = AlternatingMedians(show_all, od_all);
    PrintFigure("tarnwick show planet all --json, as a process", all_median, od_all_median, "us",
                Limit::kRatioAtMost, 2);
    PrintNote("tarnwick show planet all --json, in-process",
              ShowInProcess({"tarnwick", "show", "planet", "all", "--json"}), "us");
    JournalLengthFigures(game, set);
    LogFigure(game);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "command_line: %s\n", error.what());
    return 1;
  }
  return 0;
}
