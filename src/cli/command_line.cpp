#include "cli/command_line.h"

#include <csignal>
#include <cstdint>
#include <exception>
#include <new>
#include <string>
#include <string_view>

#include "cli/arguments.h"
#include "cli/command_modes.h"
#include "cli/exit_status.h"
#include "cli/usage_text.h"
#include "files/run_time_error.h"
#include "files/standard_output.h"
#include "text/glyph_text.h"

namespace tarnwick {

namespace {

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
  if (mode == "show") return RunShow(arguments);
  if (mode == "set") return RunSet(arguments);
  if (mode == "undo") return RunUndo(arguments);
  if (mode == "report") return RunReport(arguments);
  throw UsageError("unknown command '" + mode + "'");
}

}  // namespace

int RunCommandLine(int argc, char** argv) {
  // A write beyond the file-size limit then fails with EFBIG and is reported, rather than
  // ending the program part way through a change or a report.
  std::signal(SIGXFSZ, SIG_IGN);
  // A message may quote what was typed; a control byte in it is shown as its glyph, so no
  // argument can steer the terminal that reads standard error.
  try {
    return RunMode(ParseArguments(argc, argv));
  } catch (const UsageError& error) {
    PrintError("tarnwick: " + ControlsAsGlyphs(error.what()) + "\nTry 'tarnwick --help'.\n");
    return exit_status::kUsage;
  } catch (const CommandRefusal& refusal) {
    PrintError("tarnwick: " + ControlsAsGlyphs(refusal.what()) + "\n");
    return refusal.ExitStatus();
  } catch (const RunTimeError& error) {
    PrintError(error.Report() + "\n");
    return exit_status::kFileFailure;
  } catch (const std::bad_alloc&) {
    // Before any game file was written, or after the change was taken back.
    PrintError("tarnwick: out of memory\n");
    return exit_status::kFileFailure;
  } catch (const std::exception& error) {
    PrintError("tarnwick: " + ControlsAsGlyphs(error.what()) + "\n");
    return exit_status::kFileFailure;
  }
}

}  // namespace tarnwick
