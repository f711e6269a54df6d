// Commands started as whole processes, directly (no shell), and timed from start to end.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tarnwick::bench {

// How a command and its floor are timed: turns of runs in alternation, each turn's median kept.
constexpr int kTurns = 7;
constexpr int kRunsPerTurn = 15;

// A tool's path, looked up on PATH once before any timing, so that every process is started
// from its path alone, as the program is, and no side pays for the search.
std::string OnPath(const std::string& name);

// Starts the command with standard input on /dev/null, output to out and error to err (or
// this process's own error when err is empty), and waits for it; gives the time from its
// start to its end in microseconds. A command that fails throws (check's finding something is
// no failure).
double TimeProcess(const std::vector<std::string>& command, const std::string& out = "/dev/null",
                   const std::string& err = "");

// The medians of turns of runs of the two commands in alternation, each turn's median kept.
std::pair<double, double> AlternatingMedians(const std::vector<std::string>& command,
                                             const std::vector<std::string>& floor);

}  // namespace tarnwick::bench
