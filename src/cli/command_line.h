// The command line for scripts: show, set, undo and report, without a terminal.
#pragma once

namespace tarnwick {

// Runs the command that the arguments name and returns its exit status.
int RunCommandLine(int argc, char** argv);

}  // namespace tarnwick
