// Running the built binary as a script would: arguments, a working directory, what it printed.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace tarnwick::testing {

struct CommandRun {
  int status = -1;  // the exit status; 128 + N when a signal ended it
  std::string out;
  std::string err;
  bool overran = false;     // still running at the bound, and killed there
  long peak_kilobytes = 0;  // the most memory it held at once (its peak resident size)
};

// How standard output is lost to a command: closed, a device that is always full, or a pipe
// whose reader has gone before the command writes.
enum class LostOutput { kClosed, kFullDevice, kPipeClosedEarly };

struct RunOptions {
  std::vector<std::string> environment{};  // entries "NAME=value" added to the test's own
  rlim_t file_size_limit = RLIM_INFINITY;  // RLIMIT_FSIZE, as ulimit -f sets it
  // RLIMIT_NOFILE, as ulimit -n sets it; the child then holds no descriptor but the standard
  // three below it.
  rlim_t open_files_limit = RLIM_INFINITY;
  // Killed with SIGKILL when still running after this long.
  std::optional<std::chrono::milliseconds> bound{};
  std::optional<LostOutput> lost_output{};  // then CommandRun::out stays empty
};

// Runs binary with arguments in directory, standard input empty; threads may run several at
// once.
CommandRun RunCommand(const std::string& binary, const std::vector<std::string>& arguments,
                      const std::filesystem::path& directory, const RunOptions& options);

// The same with extra environment entries alone.
CommandRun RunCommand(const std::string& binary, const std::vector<std::string>& arguments,
                      const std::filesystem::path& directory,
                      const std::vector<std::string>& environment = {});

// The arguments as one text, each followed by a blank, to name the command a check is of.
std::string Typed(const std::vector<std::string>& arguments);

}  // namespace tarnwick::testing
