#include "cli/command_line.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iterator>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/arguments.h"
#include "cli/command_modes.h"
#include "cli/exit_status.h"
#include "cli/usage_text.h"
#include "files/root_directory.h"
#include "files/run_time_error.h"
#include "files/standard_output.h"
#include "text/glyph_text.h"
#include "text/quoted.h"

namespace tarnwick {

namespace {

// Every mode takes these, and so does the full-screen program.
constexpr std::string_view kEveryModesOptions[] = {"help", "version", "directory", "root"};

// Each mode's own options, by their long names; any other is a usage error.
constexpr std::string_view kShowOptions[] = {"json", "csv", "csv-raw", "table", "where", "fields"};
constexpr std::string_view kSetOptions[] = {"where", "dry-run", "strict", "verbose"};
constexpr std::string_view kApplyOptions[] = {"dry-run", "strict", "verbose"};
constexpr std::string_view kNewOptions[] = {
    "dry-run", "strict", "verbose", "owner", "hull", "engine", "at", "x", "y", "units", "web"};
constexpr std::string_view kDeleteOptions[] = {"where", "dry-run", "strict", "verbose"};
constexpr std::string_view kHandoverOptions[] = {"dry-run", "strict", "verbose"};
constexpr std::string_view kUndoOptions[] = {"force", "dry-run"};
constexpr std::string_view kLogOptions[] = {"json", "max-count", "turn"};
constexpr std::string_view kCheckOptions[] = {"json", "where"};
constexpr std::string_view kDiffOptions[] = {"json", "csv", "where", "fields", "exit-code", "turn"};
constexpr std::string_view kSnapshotsOptions[] = {"json"};
constexpr std::string_view kRestoreOptions[] = {"dry-run", "force"};
constexpr std::string_view kMapOptions[] = {"where", "output", "no-names"};

struct Mode {
  std::string_view name;
  int (*run)(const Arguments&);
  std::span<const std::string_view> options;
};

// In the order a message lists the modes that take an option.
constexpr Mode kModes[] = {
    {"show", RunShow, kShowOptions},
    {"set", RunSet, kSetOptions},
    {"apply", RunApply, kApplyOptions},
    {"new", RunNew, kNewOptions},
    {"delete", RunDelete, kDeleteOptions},
    {"handover", RunHandover, kHandoverOptions},
    {"undo", RunUndo, kUndoOptions},
    {"report", RunReport, {}},
    {"log", RunLog, kLogOptions},
    {"check", RunCheck, kCheckOptions},
    {"diff", RunDiff, kDiffOptions},
    {"map", RunMap, kMapOptions},
    {"snapshot", RunSnapshot, {}},
    {"snapshots", RunSnapshots, kSnapshotsOptions},
    {"restore", RunRestore, kRestoreOptions},
};

bool Takes(std::span<const std::string_view> options, std::string_view option) {
  return std::find(options.begin(), options.end(), option) != options.end();
}

// Whether the mode takes the option; any option, where the word names no mode, which is
// reported once the arguments are taken apart.
bool ModeTakes(std::string_view word, std::string_view option) {
  const auto named = std::find_if(std::begin(kModes), std::end(kModes),
                                  [&](const Mode& mode) { return mode.name == word; });
  return named == std::end(kModes) || Takes(kEveryModesOptions, option) ||
         Takes(named->options, option);
}

// "--json is for show, log, check and diff only".
UsageError NotTaken(std::string_view option) {
  std::vector<std::string_view> takers;
  for (const Mode& mode : kModes) {
    if (Takes(mode.options, option)) takers.push_back(mode.name);
  }
  std::string modes;
  for (std::size_t at = 0; at < takers.size(); ++at) {
    if (at > 0) modes += at + 1 == takers.size() ? " and " : ", ";
    modes += takers[at];
  }
  return UsageError("--" + std::string(option) + " is for " + modes + " only");
}

// mode: null for the full-screen program, which takes only the options every mode takes.
void CheckOptionsOf(const Arguments& arguments, const Mode* mode) {
  for (const std::string_view option : arguments.given) {
    if (Takes(kEveryModesOptions, option)) continue;
    if (mode == nullptr || !Takes(mode->options, option)) throw NotTaken(option);
  }
}

bool AsksForFullScreen(const Arguments& arguments) {
  return arguments.words.empty() && !arguments.help && !arguments.version;
}

void EnterDirectories(const Arguments& arguments) {
  for (const std::string& directory : arguments.directories) {
    if (chdir(directory.c_str()) != 0) {
      throw UsageError("cannot change to " + Quoted(directory) + ": " + std::strerror(errno));
    }
  }
}

// A relative root is taken from the game's directory, once every -C is entered, as make
// takes -f's file and git a path after -C; it is held absolute, so that diff, which enters
// each game it compares, finds one root for both. Every command sets it, none given or not.
void TakeRoot(const Arguments& arguments) {
  SetRootDirectory({});
  if (arguments.root.empty()) return;
  const std::string& root = arguments.root.back();
  std::error_code failed;
  const std::filesystem::path found = std::filesystem::canonical(root, failed);
  if (failed || !std::filesystem::is_directory(found, failed)) {
    const std::string why = failed ? failed.message() : std::strerror(ENOTDIR);
    throw UsageError("cannot use " + Quoted(root) + " as the root directory: " + why);
  }
  SetRootDirectory(found.string());
}

int RunMode(const Arguments& arguments) {
  if (arguments.help) {
    PrintOut(kUsageText);
    return exit_status::kDone;
  }
  if (arguments.version) {
    PrintOut(kVersionText);
    return exit_status::kDone;
  }
  if (arguments.words.empty()) throw UsageError("no command given");
  const std::string& mode = arguments.words.front();
  const auto named = std::find_if(std::begin(kModes), std::end(kModes),
                                  [&](const Mode& known) { return known.name == mode; });
  if (named == std::end(kModes)) throw UsageError("unknown command " + Quoted(mode));
  CheckOptionsOf(arguments, &*named);
  // A write beyond the file-size limit then fails with EFBIG and is reported, rather than
  // ending the program part way through a change or a report.
  std::signal(SIGXFSZ, SIG_IGN);
  // A reader that goes away makes the write to standard output fail, with the change made
  // and said so, rather than end the program unheard.
  std::signal(SIGPIPE, SIG_IGN);
  return named->run(arguments);
}

// A refusal of several lines (each field past the host's limits) as one line each, each
// begun by the program's name; a control byte in a line is shown as its glyph.
std::string EachLineSaid(std::string_view message) {
  std::string said;
  for (std::size_t start = 0; start <= message.size();) {
    const std::size_t end = std::min(message.find('\n', start), message.size());
    said += "tarnwick: " + ControlsAsGlyphs(message.substr(start, end - start)) + "\n";
    start = end + 1;
  }
  return said;
}

// A message may quote what was typed; a control byte in it is shown as its glyph, so no
// argument can steer the terminal that reads standard error.
template <typename Command>
int Reported(const Command& command) {
  try {
    return command();
  } catch (const UsageError& error) {
    PrintError("tarnwick: " + ControlsAsGlyphs(error.what()) + "\nTry 'tarnwick --help'.\n");
    return exit_status::kUsage;
  } catch (const CommandRefusal& refusal) {
    PrintError(EachLineSaid(refusal.what()));
    return refusal.ExitStatus();
  } catch (const RunTimeError& error) {
    // It may name a file as typed (map -o): shown as typed, as an argument is.
    PrintError(TypedText(error.Report()) + "\n");
    return exit_status::kFileFailure;
  } catch (const std::exception& error) {
    // Before any game file was written, or after the change was taken back.
    PrintError("tarnwick: " + FailureText(error) + "\n");
    return exit_status::kFileFailure;
  }
}

// The working directory a command started in, gone back to when it has run.
class WorkingDirectoryKept {
 public:
  WorkingDirectoryKept() : path_(std::filesystem::current_path()) {}
  ~WorkingDirectoryKept() {
    std::error_code ignored;
    std::filesystem::current_path(path_, ignored);
  }
  WorkingDirectoryKept(const WorkingDirectoryKept&) = delete;
  WorkingDirectoryKept& operator=(const WorkingDirectoryKept&) = delete;

 private:
  std::filesystem::path path_;
};

}  // namespace

std::optional<int> RunArguments(int argc, char** argv) {
  HoldStandardDescriptors();
  bool full_screen = false;
  const int status = Reported([&] {
    const Arguments arguments = CommandLineArguments(argc, argv);
    full_screen = AsksForFullScreen(arguments);
    if (full_screen) CheckOptionsOf(arguments, nullptr);
    EnterDirectories(arguments);
    TakeRoot(arguments);
    return full_screen ? exit_status::kDone : RunMode(arguments);
  });
  if (full_screen && status == exit_status::kDone) return std::nullopt;
  return status;
}

Arguments CommandLineArguments(int argc, char** argv) {
  return ParseArguments(argc, argv, ModeTakes);
}

std::vector<std::string_view> ModeNames() {
  std::vector<std::string_view> names;
  for (const Mode& mode : kModes) names.push_back(mode.name);
  return names;
}

std::span<const std::string_view> EveryModesOptions() {
  return kEveryModesOptions;
}

std::span<const std::string_view> OptionsOf(std::string_view mode) {
  for (const Mode& known : kModes) {
    if (known.name == mode) return known.options;
  }
  return {};
}

int RunCommandLine(int argc, char** argv) {
  HoldStandardDescriptors();
  return Reported([&] {
    const Arguments arguments = CommandLineArguments(argc, argv);
    std::optional<WorkingDirectoryKept> kept;
    if (!arguments.directories.empty()) kept.emplace();
    EnterDirectories(arguments);
    TakeRoot(arguments);
    return RunMode(arguments);
  });
}

}  // namespace tarnwick
