// The entry point: checks the terminal, takes it over, runs the program and gives the
// terminal back before anything is reported.
#include <exception>
#include <iostream>
#include <string>

#include "console/console.h"
#include "console/terminal_check.h"
#include "console/terminal_presenter.h"
#include "files/run_time_error.h"
#include "shell/program.h"

int main() {
  using namespace tarnwick;
  if (const std::string problem = TerminalProblem(); !problem.empty()) {
    std::cerr << problem << '\n';
    return 1;
  }
  TerminalPresenter terminal;
  console.keys = &terminal;
  try {
    const int exit_code = RunProgram();
    terminal.Restore();
    terminal.LeaveOnTerminal(console.screen);
    return exit_code;
  } catch (const RunTimeError& error) {
    terminal.Restore();
    std::cerr << error.what() << '\n';
    return error.Number();
  } catch (const StopSignal& stop) {
    terminal.Restore();
    return stop.ExitStatus();
  } catch (const std::exception& error) {
    terminal.Restore();
    std::cerr << "tarnwick: " << error.what() << '\n';
    return 1;
  }
}
