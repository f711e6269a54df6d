// The command line as whole processes, each against its floor, all started directly (no shell)
// in turns, each turn's median kept: plain system calls doing the same work in one process of
// their own, or od dumping what show lists; and the show command's time in-process beside them.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "cli/command_line.h"
#include "journal/journal_text.h"
#include "records/planet_record.h"
#include "support/bench_game.h"
#include "support/figures.h"
#include "support/played_journals.h"
#include "support/processes.h"

namespace tarnwick::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kInProcessRuns = 200;
constexpr std::int16_t kPlanet = 46;
constexpr std::uint32_t kMinesOffset = 7;

double Microseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::micro>(duration).count();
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

// The files of folder among names, as paths, for a floor that reads what the program finds.
std::vector<std::string> Present(const std::filesystem::path& folder,
                                 const std::vector<std::string>& names) {
  std::vector<std::string> paths;
  for (const std::string& name : names) {
    if (std::filesystem::exists(folder / name)) paths.push_back((folder / name).string());
  }
  return paths;
}

// The floor that reads the files given whole, in one process.
std::vector<std::string> ReadFloor(const std::vector<std::string>& paths) {
  std::vector<std::string> command = {TARNWICK_READ_FLOOR};
  command.insert(command.end(), paths.begin(), paths.end());
  return command;
}

// map of the demo game against the reading of the files it draws from, in alternation.
void MapFigure(const BenchGame& game) {
  const std::vector<std::string> map = {TARNWICK_BINARY, "map"};
  const std::vector<std::string> floor = ReadFloor(Present(
      game.Path(), {"ship.hst", "pdata.hst", "bdata.hst", "xyplan.dat", "planet.nm", "race.nm"}));
  const auto [map_median, floor_median] = AlternatingMedians(map, floor);
  PrintFigure("tarnwick map (floor: its six files read whole, one process)", map_median,
              floor_median, "us", Limit::kRatioAtMost, 3);
}

// A copy of the game's files in folder of the game's directory, each writable: the real
// game's, where its folder lies beside the project, the demo game's otherwise.
std::filesystem::path GameCopy(const BenchGame& game, const std::filesystem::path& from,
                               const std::string& folder) {
  const std::filesystem::path copy = game.Path() / folder;
  std::filesystem::create_directories(copy);
  for (const auto& entry : std::filesystem::directory_iterator(from)) {
    if (!entry.is_regular_file()) continue;
    const std::filesystem::path to = copy / entry.path().filename();
    std::filesystem::copy_file(entry.path(), to, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::permissions(to, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
  }
  return copy;
}

// The median of the command's peak resident size over a run a turn.
double PeakMedian(const BenchGame& game, const std::vector<std::string>& command) {
  std::vector<double> peaks;
  for (int turn = 0; turn < kTurns; ++turn) peaks.push_back(PeakOf(game, command));
  return Median(peaks);
}

// check of a game beside the reading of the files it reads; diff of two copies 50 fields
// apart beside a byte compare of the files it compares, and diff's peak memory beside the
// largest of show's listings of every record of a kind.
void CheckAndDiffFigures(const BenchGame& game) {
  const bool real =
      std::filesystem::exists(std::filesystem::path(TARNWICK_REALGAME_DIR) / "pdata.hst");
  const std::filesystem::path from =
      real ? std::filesystem::path(TARNWICK_REALGAME_DIR) : game.Path();
  std::printf("check and diff: %s\n",
              real ? ("the real game's files, " + from.string()).c_str()
                   : "the demo game's files (no real game beside the project)");
  const std::filesystem::path before = GameCopy(game, from, "before");
  const std::filesystem::path after = GameCopy(game, from, "after");
  // A colonists' tax rate no planet of either game has, on fifty planets: fifty fields.
  TimeProcess({TARNWICK_BINARY, "-C", after.string(), "set", "planet", "1-50", "CT", "77"});

  const auto [check_median, read_median] = AlternatingMedians(
      {TARNWICK_BINARY, "-C", after.string(), "check"},
      ReadFloor(Present(after, {"pdata.hst", "ship.hst", "bdata.hst", "truehull.dat",
                                "hullspec.dat", "engspec.dat", "beamspec.dat", "torpspec.dat"})));
  PrintFigure("tarnwick check (floor: its eight files read whole, one process)", check_median,
              read_median, "us", Limit::kRatioAtMost, 3);

  const std::vector<std::string> diff = {TARNWICK_BINARY, "-C", after.string(), "diff",
                                         before.string()};
  const std::vector<std::string> compare = {
      TARNWICK_COMPARE_FLOOR, before.string(), after.string(), "pdata.hst", "ship.hst", "bdata.hst",
      "truehull.dat"};
  const auto [diff_median, compare_median] = AlternatingMedians(diff, compare);
  PrintFigure("tarnwick diff of two games 50 fields apart (floor: a byte compare printing each)",
              diff_median, compare_median, "us", Limit::kRatioAtMost, 3);
  double show_peak = 0;
  for (const char* kind : {"planet", "ship", "starbase"}) {
    show_peak = std::max(show_peak, PeakMedian(game, {TARNWICK_BINARY, "-C", after.string(), "show",
                                                      kind, "all", "--json"}));
  }
  PrintFigure("peak memory of that diff (floor: the largest show KIND all --json)",
              PeakMedian(game, diff), show_peak, "kB", Limit::kRatioAtMost, 1.5);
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
    // What every figure below holds before any work: the program's start and exit, beside a
    // process of plain calls that does nothing.
    const auto [start, floor_start] =
        AlternatingMedians({TARNWICK_BINARY, "--version"}, {TARNWICK_READ_FLOOR});
    PrintFigure("tarnwick --version, as a process (floor: a plain process doing nothing)", start,
                floor_start, "us", Limit::kNone, 0);
    MapFigure(game);  // on the demo game as made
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
    const std::vector<unsigned char> appended = game.Read("tarnwick.log");
    const std::string lines(appended.begin() + static_cast<long>(journal.size()), appended.end());
    const std::vector<std::string> set_floor = {TARNWICK_SET_FLOOR,
                                                "pdata.hst",
                                                record,
                                                std::to_string(kPlanetLayout.record_size),
                                                mines,
                                                "100",
                                                "copy.log",
                                                lines};
    const std::vector<std::string> od = {OnPath("od"), "-A",   "d",  "-t", "u2",
                                         "-j",         record, "-N", "85", "pdata.hst"};

    std::vector<double> set_turns, floor_turns, show_turns, od_turns;
    for (int turn = 0; turn < kTurns; ++turn) {
      std::vector<double> set_times, floor_times, show_times, od_times;
      for (int run = 0; run < kRunsPerTurn; ++run) {
        game.Write("tarnwick.log", journal);
        game.Write("pdata.hst", planets);
        game.Write("copy.log", journal);
        set_times.push_back(TimeProcess(set));
        floor_times.push_back(TimeProcess(set_floor));
        show_times.push_back(TimeProcess(show));
        od_times.push_back(TimeProcess(od));
      }
      set_turns.push_back(Median(set_times));
      floor_turns.push_back(Median(floor_times));
      show_turns.push_back(Median(show_times));
      od_turns.push_back(Median(od_times));
    }
    PrintFigure("tarnwick set planet 46 MI 100, as a process (floor: its calls, one process)",
                Median(set_turns), Median(floor_turns), "us", Limit::kRatioAtMost, 1.5);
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
