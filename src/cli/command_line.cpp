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
#include <string>
#include <string_view>
#include <system_error>

#include "cli/arguments.h"
#include "cli/command_modes.h"
#include "cli/exit_status.h"
#include "cli/usage_text.h"
#include "files/run_time_error.h"
#include "files/standard_output.h"
#include "text/glyph_text.h"
#include "text/quoted.h"

namespace tarnwick {

namespace {

struct Mode {
  std::string_view name;
  int (*run)(const Arguments&);
};

constexpr Mode kModes[] = {
    {"show", RunShow},     {"set", RunSet},     {"apply", RunApply}, {"undo", RunUndo},
    {"report", RunReport}, {"log", RunLog},     {"new", RunNew},     {"delete", RunDelete},
    {"map", RunMap},       {"check", RunCheck}, {"diff", RunDiff},
};

// An option that only some modes take; any other mode, or none, is a usage error.
struct ModeOption {
  std::string_view option;
  bool (*given)(const Arguments& arguments);
  std::string_view modes;  // "show", or "show and log"
};

constexpr ModeOption kModeOptions[] = {
    {"--json", [](const Arguments& given) { return given.json; }, "show, log, check and diff"},
    {"--csv", [](const Arguments& given) { return given.csv; }, "show and diff"},
    {"--csv-raw", [](const Arguments& given) { return given.csv_raw; }, "show"},
    {"--where", [](const Arguments& given) { return !given.where.empty(); },
     "show, set, delete, check, diff and map"},
    {"--fields", [](const Arguments& given) { return !given.fields.empty(); }, "show and diff"},
    {"--force", [](const Arguments& given) { return given.force; }, "undo"},
    {"--dry-run", [](const Arguments& given) { return given.dry_run; },
     "set, apply, new and delete"},
    {"--strict", [](const Arguments& given) { return given.strict; }, "set, apply, new and delete"},
    {"--owner", [](const Arguments& given) { return !given.owner.empty(); }, "new"},
    {"--hull", [](const Arguments& given) { return !given.hull.empty(); }, "new"},
    {"--engine", [](const Arguments& given) { return !given.engine.empty(); }, "new"},
    {"--at", [](const Arguments& given) { return !given.at.empty(); }, "new"},
    {"--x", [](const Arguments& given) { return !given.x.empty(); }, "new"},
    {"--y", [](const Arguments& given) { return !given.y.empty(); }, "new"},
    {"--max-count", [](const Arguments& given) { return !given.max_count.empty(); }, "log"},
    {"--output", [](const Arguments& given) { return !given.output.empty(); }, "map"},
    {"--no-names", [](const Arguments& given) { return given.no_names; }, "map"},
    {"--exit-code", [](const Arguments& given) { return given.exit_code; }, "diff"},
};

bool TakenBy(std::string_view modes, std::string_view mode) {
  for (std::size_t start = 0; start < modes.size();) {
    const std::size_t end = std::min(modes.find(' ', start), modes.size());
    std::string_view word = modes.substr(start, end - start);
    if (word.ends_with(',')) word.remove_suffix(1);
    if (!mode.empty() && word == mode) return true;
    start = end + 1;
  }
  return false;
}

// mode: empty for the full-screen program.
void CheckOptionsOf(const Arguments& arguments, std::string_view mode) {
  for (const ModeOption& taken : kModeOptions) {
    if (taken.given(arguments) && !TakenBy(taken.modes, mode)) {
      throw UsageError(std::string(taken.option) + " is for " + std::string(taken.modes) + " only");
    }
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
  CheckOptionsOf(arguments, mode);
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
    const Arguments arguments = ParseArguments(argc, argv);
    full_screen = AsksForFullScreen(arguments);
    if (full_screen) CheckOptionsOf(arguments, "");
    EnterDirectories(arguments);
    return full_screen ? exit_status::kDone : RunMode(arguments);
  });
  if (full_screen && status == exit_status::kDone) return std::nullopt;
  return status;
}

std::vector<std::string_view> ModeNames() {
  std::vector<std::string_view> names;
  for (const Mode& mode : kModes) names.push_back(mode.name);
  return names;
}

int RunCommandLine(int argc, char** argv) {
  HoldStandardDescriptors();
  return Reported([&] {
    const Arguments arguments = ParseArguments(argc, argv);
    std::optional<WorkingDirectoryKept> kept;
    if (!arguments.directories.empty()) kept.emplace();
    EnterDirectories(arguments);
    return RunMode(arguments);
  });
}

}  // namespace tarnwick
