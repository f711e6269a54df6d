// The command line for scripts, without a terminal: its modes and the options each takes.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "cli/arguments.h"

namespace tarnwick {

// The program's arguments taken: runs the command they name and gives its exit status; where
// they name no mode (at most -C DIR), enters that directory and gives none, for the
// full-screen program to start there.
std::optional<int> RunArguments(int argc, char** argv);

// Runs the command that the arguments name and returns its exit status, for callers within a
// process: a directory entered for -C is left again afterwards, so later commands run where
// the caller is.
int RunCommandLine(int argc, char** argv);

// The arguments taken apart as the command line takes them: a long option cut short is the
// option of its mode that it begins. Throws UsageError as ParseArguments does.
Arguments CommandLineArguments(int argc, char** argv);

// The names of the command line's modes.
std::vector<std::string_view> ModeNames();

// The long names of the options every mode takes (-C, --help, --version), and those of the
// options the mode takes besides; none for a mode there is not.
std::span<const std::string_view> EveryModesOptions();
std::span<const std::string_view> OptionsOf(std::string_view mode);

}  // namespace tarnwick
