// The command line, every mode of it, on commands derived from the input, in a game directory
// made from it too: a second game beside it for diff, and a file for apply, also on standard
// input.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "cli/command_line.h"
#include "fault_injection.h"
#include "run_counts.h"
#include "run_support.h"
#include "scratch_dir.h"

namespace tarnwick::fuzz {
namespace {

// Enough commands for a change, its undo and a look; few enough that a run stays short.
constexpr std::size_t kMostCommands = 8;
constexpr std::size_t kMostWords = 16;

// Commands are separated by line ends, their arguments by NUL bytes.
std::vector<std::vector<std::string>> Commands(std::span<const std::uint8_t> script) {
  std::vector<std::vector<std::string>> commands(1, std::vector<std::string>(1));
  for (const std::uint8_t byte : script) {
    if (byte == '\n') {
      if (commands.size() == kMostCommands) break;
      commands.emplace_back(1);
    } else if (byte == '\0') {
      if (commands.back().size() < kMostWords) commands.back().emplace_back();
    } else {
      commands.back().back() += static_cast<char>(byte);
    }
  }
  return commands;
}

// The exit statuses a mode gives (README's list): done, a file failure, a usage error, then
// its own. Any other breaks a promise, as does 6: standard output never fails here.
struct ModeStatuses {
  std::string_view mode;
  std::vector<int> own;
};

const std::vector<ModeStatuses>& Statuses() {
  static const std::vector<ModeStatuses> statuses{
      {"show", {5}},      {"set", {3, 5}},     {"apply", {3, 5}},    {"new", {3, 5}},
      {"delete", {3, 5}}, {"undo", {4, 5}},    {"log", {4}},         {"report", {5}},
      {"map", {5}},       {"check", {5, 7}},   {"diff", {5, 7}},     {"snapshot", {5}},
      {"snapshots", {}},  {"restore", {4, 5}}, {"handover", {3, 5}},
  };
  return statuses;
}

// check's findings and diff --exit-code's differences: the mode's work done.
constexpr int kFound = 7;

bool StatusGiven(std::string_view mode, const Arguments& arguments, int status) {
  if (status == 0 || status == 1 || status == 2) return true;
  if (mode == "diff" && status == kFound && !arguments.exit_code) return false;
  for (const ModeStatuses& statuses : Statuses()) {
    if (statuses.mode == mode) return std::ranges::count(statuses.own, status) > 0;
  }
  return false;
}

// Whether a command keeps to the scratch directory: no word goes through a slash or to the
// folder above, and -C names the directory itself. Its map, apply's file and diff's folders
// are then names in it.
bool StaysInside(const std::vector<std::string>& words, const std::optional<Arguments>& parsed) {
  for (const std::string& word : words) {
    if (word.find('/') != std::string::npos || word.find("..") != std::string::npos) return false;
  }
  return !parsed || std::ranges::all_of(parsed->directories,
                                        [](const std::string& name) { return name == "."; });
}

// The words taken apart as the program takes them; nullopt where it refuses them.
std::optional<Arguments> Parsed(const std::vector<std::string>& words) {
  std::vector<std::string> arguments{"tarnwick"};
  arguments.insert(arguments.end(), words.begin(), words.end());
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  try {
    return CommandLineArguments(static_cast<int>(arguments.size()), argv.data());
  } catch (const UsageError&) {
    return std::nullopt;
  }
}

std::string ModeOf(const std::optional<Arguments>& parsed) {
  if (!parsed || parsed->words.empty()) return "";
  const std::vector<std::string_view> modes = ModeNames();
  const std::string& first = parsed->words.front();
  return std::ranges::count(modes, first) > 0 ? first : "";
}

// The journal's last change, 0 for none: what a run's restore made lies past it.
std::uint32_t LastChangeNumber(const ScratchDir& dir) {
  const std::optional<std::string> text = JournalText(dir.Read());
  const std::optional<JournalContents> journal = ParsedJournal(text.value_or(""));
  return journal && !journal->changes.empty() ? journal->changes.back().number : 0;
}

// new's refusal for want of room: the whole records of the file it names (ship.hst or
// mines.hst), as far as the last a change may write, must each hold something: a ship its
// owner, a minefield its owner or units.
void CheckNoFreeRecord(const CommandResult& result, const ScratchDir& dir) {
  struct Held {
    const char* file;
    std::size_t at;  // the bytes that hold the record, within it
    std::size_t width;
  };
  constexpr Held kShips{"ship.hst", 2, 2};
  constexpr Held kMinefields{"mines.hst", 4, 6};
  const bool mines = result.errors.find("mines.hst has no free record") != std::string::npos;
  const Held& held = mines ? kMinefields : kShips;
  const FileLayout& layout = *LayoutNamed(held.file);
  for (const auto& [name, entry] : dir.Read()) {
    if (entry.directory || !SameIgnoringCase(name, layout.name)) continue;
    const std::size_t whole = std::min(
        (entry.bytes.size() - std::min(entry.bytes.size(), layout.prefix)) / layout.record_size,
        kLastRecord);
    for (std::size_t record = 0; record < whole; ++record) {
      const auto first =
          entry.bytes.begin() +
          static_cast<std::ptrdiff_t>(layout.prefix + record * layout.record_size + held.at);
      if (std::all_of(first, first + static_cast<std::ptrdiff_t>(held.width),
                      [](std::uint8_t byte) { return byte == 0; })) {
        Broken("new found no free record, but " + std::string(held.file) + "'s record " +
               std::to_string(record + 1) + " is empty: " + result.errors);
      }
    }
    return;
  }
  Broken("new found no free record in a " + std::string(held.file) +
         " that is not there: " + result.errors);
}

// Whether the error's place ("write NAME byte N") names the file; an empty name leaves two
// blanks.
bool AtFile(const RunError& error, const std::string& name) {
  const std::size_t blank = error.place.find(' ');
  if (blank == std::string::npos) return false;
  const std::string_view rest = std::string_view(error.place).substr(blank + 1);
  return rest.size() > name.size() && SameIgnoringCase(rest.substr(0, name.size()), name) &&
         rest[name.size()] == ' ';
}

// A status 1 is a run-time error that must be due, or at a file its command was told to write
// (outputs), or new's want of room.
void JudgeFailure(const CommandResult& result, std::string_view mode, bool fired_before,
                  const std::vector<std::string>& outputs, RunContext& run) {
  if (mode == "new" && result.errors.find("has no free record") != std::string::npos &&
      result.errors.find("Runtime error ") == std::string::npos) {
    CheckNoFreeRecord(result, run.dir);
    return;
  }
  RunError error = ReportedError(result);
  error.injected = !fired_before && FaultFired() && error.number == InjectedErrorNumber();
  error.at_output = std::ranges::any_of(
      outputs, [&](const std::string& output) { return AtFile(error, output); });
  run.facts.errors.push_back(error);
}

// With TARNWICK_FUZZ_TRACE set, each command, its status and what it said, to see an
// artifact's run again.
void Trace(const std::vector<std::string>& words, const CommandResult& result) {
  if (std::getenv("TARNWICK_FUZZ_TRACE") == nullptr) return;
  std::string line = "tarnwick";
  for (const std::string& word : words) line += " [" + word + "]";
  std::fprintf(stderr, "%s: status %d\n%s", line.c_str(), result.status, result.errors.c_str());
}

// show's output applied to the game it shows changes nothing and journals nothing.
void CheckRoundTrip(const RunContext& run, const Snapshot& before_apply) {
  const Snapshot after = run.dir.Read();
  if (JournalText(after) != JournalText(before_apply)) {
    Broken("apply of show's own output journaled something");
  }
  for (const auto& [name, entry] : before_apply) {
    if (LayoutNamed(name) != nullptr && after.at(name).bytes != entry.bytes) {
      Broken("apply of show's own output changed " + name);
    }
  }
}

// A turn in told, as the program words it: a warning, or a refusal under --strict.
void CountTurnInSaid(const CommandResult& result) {
  const std::string said = "is in: its orders were given on the data before this change";
  const std::size_t at = result.errors.find(said);
  if (at == std::string::npos) return;
  const bool refused = result.errors.compare(at + said.size(), 11, " (--strict)") == 0;
  CountTurnIn(refused ? TurnInSaid::kRefused : TurnInSaid::kWarned);
}

void RunCommands(std::span<const std::uint8_t> script, RunContext& run) {
  std::set<std::string> reached;
  std::set<std::string> done;
  // Every mode keeps a friendly code's case as typed.
  run.facts.code_case = CodeCase::kKept;
  for (const std::vector<std::string>& words : Commands(script)) {
    const std::optional<Arguments> parsed = Parsed(words);
    if (!StaysInside(words, parsed)) continue;
    const std::string mode = ModeOf(parsed);
    const std::vector<std::string> outputs =
        mode == "map" ? parsed->output : std::vector<std::string>{};
    run.facts.written.insert(outputs.begin(), outputs.end());
    const bool puts_back = mode == "restore";
    const std::uint32_t last_before = puts_back ? LastChangeNumber(run.dir) : 0;
    const bool fired_before = FaultFired();
    // Until a change, the game is still the one show was given.
    std::optional<Snapshot> unchanged;
    if (mode == "apply" && run.input_as_shown) {
      unchanged = run.dir.Read();
      if (unchanged != run.before) unchanged.reset();
    }
    const CommandResult result = RunCommand(words, run.apply_input);
    Trace(words, result);
    CountTurnInSaid(result);
    if (unchanged) CheckRoundTrip(run, *unchanged);
    if (!mode.empty()) reached.insert(mode);
    // Whatever its end: a change left by a failure or a kill is judged too.
    if (puts_back) {
      for (std::uint32_t number = LastChangeNumber(run.dir); number > last_before; --number) {
        run.facts.put_back.insert(number);
      }
    }
    // A program killed reports nothing, and no command comes after it in its run.
    if (Killed()) {
      CloseProgramFiles();
      break;
    }
    if (!StatusGiven(mode, parsed ? *parsed : Arguments{}, result.status)) {
      Broken((mode.empty() ? "a command of no mode" : mode) + " gave status " +
             std::to_string(result.status) + ": " + result.errors);
    }
    if (result.status == 1) JudgeFailure(result, mode, fired_before, outputs, run);
    if (!mode.empty() && (result.status == 0 || result.status == kFound)) done.insert(mode);
    CloseProgramFiles();
  }
  CountModes(reached, done);
}

}  // namespace
}  // namespace tarnwick::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tarnwick::fuzz::FuzzOneInput({data, size}, tarnwick::fuzz::RunCommands);
  return 0;
}
