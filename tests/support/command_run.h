// Running the built binary as a script would: arguments, a working directory, what it printed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace tarnwick::testing {

struct CommandRun {
  int status = -1;  // the exit status; 128 + N when a signal ended it
  std::string out;
  std::string err;
  long peak_kilobytes = 0;  // the most memory it held at once (its peak resident size)
};

// Runs binary with arguments in directory, standard input empty, extra environment entries
// ("NAME=value") added to the test's own; stdout_path, when set, takes standard output;
// file_size_limit, when set, is the child's RLIMIT_FSIZE (as ulimit -f sets it).
CommandRun RunCommand(const std::string& binary, const std::vector<std::string>& arguments,
                      const std::filesystem::path& directory,
                      const std::vector<std::string>& environment = {},
                      const std::string& stdout_path = "", rlim_t file_size_limit = RLIM_INFINITY);

}  // namespace tarnwick::testing
