// The entry point: checks the terminal, takes it over, runs the program and gives the
// terminal back before anything is reported.
#include <exception>
#include <optional>
#include <string>

#include "cli/command_line.h"
#include "console/console.h"
#include "console/terminal_check.h"
#include "console/terminal_guard.h"
#include "console/terminal_presenter.h"
#include "files/run_time_error.h"
#include "files/standard_output.h"
#include "shell/freed_memory.h"
#include "shell/program.h"

int main(int argc, char** argv) {
  using namespace tarnwick;
  KeepFreedMemory();
  // A mode, --help or --version makes it the command line for scripts, which needs no
  // terminal; -C alone changes to the game's directory for the full-screen program, and
  // --root names its root directory.
  if (const std::optional<int> status = RunArguments(argc, argv)) return *status;
  if (const std::string problem = TerminalProblem(); !problem.empty()) {
    PrintError(problem + "\n");
    return 1;
  }
  std::optional<TerminalPresenter> terminal;
  try {
    terminal.emplace();
  } catch (const std::exception& error) {
    PrintError("tarnwick: " + FailureText(error) + "\n");
    return 1;
  }
  console.keys = &*terminal;

  int exit_code = 0;
  bool left_by_menu = false;
  std::string report;
  try {
    exit_code = RunProgram();
    left_by_menu = true;
  } catch (const RunTimeError& error) {
    exit_code = error.Number();
    report = error.Report();
  } catch (const StopSignal& stop) {
    exit_code = stop.ExitStatus();
  } catch (const std::exception& error) {
    exit_code = 1;
    report = "tarnwick: " + FailureText(error);
  }
  terminal->Restore();
  if (!report.empty()) PrintError(report + "\n");
  if (!left_by_menu) return exit_code;
  // A signal that came after the last key is acted on once the terminal is back.
  if (const int signal_number = TerminalGuard::PendingStop()) return 128 + signal_number;
  terminal->LeaveOnTerminal(console.screen);
  return exit_code;
}
