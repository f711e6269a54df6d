#include "processes.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "figures.h"

extern char** environ;

namespace tarnwick::bench {

using Clock = std::chrono::steady_clock;

constexpr int kFoundSomething = 7;

std::string OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string_view folders = path != nullptr ? path : "/usr/bin:/bin";
  while (!folders.empty()) {
    const std::size_t end = std::min(folders.find(':'), folders.size());
    const std::string candidate = std::string(folders.substr(0, end)) + "/" + name;
    if (end > 0 && access(candidate.c_str(), X_OK) == 0) return candidate;
    folders.remove_prefix(std::min(end + 1, folders.size()));
  }
  throw std::runtime_error("no " + name + " on PATH");
}

double TimeProcess(const std::vector<std::string>& command, const std::string& out,
                   const std::string& err) {
  std::vector<char*> arguments;
  for (const std::string& argument : command)
    arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (!err.empty()) {
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) throw std::runtime_error("cannot start " + command[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  const Clock::time_point end = Clock::now();
  // check's status for a game in which it found something is a run that worked.
  if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != kFoundSomething)) {
    throw std::runtime_error(command[0] + " " + command[1] + " failed");
  }
  return std::chrono::duration<double, std::micro>(end - start).count();
}

std::pair<double, double> AlternatingMedians(const std::vector<std::string>& command,
                                             const std::vector<std::string>& floor) {
  std::vector<double> command_turns, floor_turns;
  for (int turn = 0; turn < kTurns; ++turn) {
    std::vector<double> command_times, floor_times;
    for (int run = 0; run < kRunsPerTurn; ++run) {
      command_times.push_back(TimeProcess(command));
      floor_times.push_back(TimeProcess(floor));
    }
    command_turns.push_back(Median(command_times));
    floor_turns.push_back(Median(floor_times));
  }
  return {Median(command_turns), Median(floor_turns)};
}

}  // namespace tarnwick::bench
