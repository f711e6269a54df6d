#include "command_run.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarnwick::testing {

namespace {

// A file that cannot be opened gives an empty text.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The child's status and its use of resources once it has ended; past the bound it is
// killed first.
int WaitFor(pid_t child, const std::optional<std::chrono::milliseconds>& bound, bool& overran,
            rusage& usage) {
  int status = 0;
  if (bound) {
    const auto deadline = std::chrono::steady_clock::now() + *bound;
    for (;;) {
      const pid_t ended = wait4(child, &status, WNOHANG, &usage);
      if (ended == child) return status;
      if (ended < 0 && errno != EINTR) return status;
      // Checked after the poll, so a child that has ended by then is not counted as overrunning.
      if (std::chrono::steady_clock::now() >= deadline) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    overran = true;
    // The killed child still has to be reaped: the blocking wait below does so and fills in usage.
    kill(child, SIGKILL);
  }
  while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  return status;
}

// In the child: standard output lost as asked, or to out_path.
bool SetOutput(const RunOptions& options, const std::filesystem::path& out_path, int pipe_end) {
  int out = -1;
  if (!options.lost_output) {
    out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  } else if (*options.lost_output == LostOutput::kClosed) {
    return close(STDOUT_FILENO) == 0;
  } else if (*options.lost_output == LostOutput::kFullDevice) {
    out = open("/dev/full", O_WRONLY);
  } else {
    out = pipe_end;
  }
  return out >= 0 && dup2(out, STDOUT_FILENO) >= 0;
}

// The test's own environment, each entry of extra in place of one of the same name.
std::vector<char*> EnvironmentWith(const std::vector<std::string>& extra) {
  std::vector<char*> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view own(*entry);
    const std::string_view name = own.substr(0, own.find('=') + 1);
    bool replaced = false;
    if (name.empty()) continue;
    for (const std::string& added : extra) replaced = replaced || added.starts_with(name);
    if (!replaced) entries.push_back(*entry);
  }
  for (const std::string& added : extra) entries.push_back(const_cast<char*>(added.c_str()));
  entries.push_back(nullptr);
  return entries;
}

}  // namespace

CommandRun RunCommand(const std::string& binary, const std::vector<std::string>& arguments,
                      const std::filesystem::path& directory, const RunOptions& options) {
  int pipe_ends[2] = {-1, -1};
  if (options.lost_output == LostOutput::kPipeClosedEarly) {
    if (pipe(pipe_ends) != 0) return {};
    close(pipe_ends[0]);  // no reader is left when the command writes
  }
  // Runs of several threads at once each keep their own files.
  static std::atomic<unsigned> runs = 0;
  const std::string run_name = std::to_string(getpid()) + "-" + std::to_string(runs++);
  const std::filesystem::path out_path =
      std::filesystem::temp_directory_path() / ("tarnwick-out-" + run_name);
  const std::filesystem::path err_path =
      std::filesystem::temp_directory_path() / ("tarnwick-err-" + run_name);
  // Built before the fork: another thread may hold the allocator's lock at that moment, and a
  // child that allocates before its exec can wait on it for ever.
  std::vector<char*> argv{const_cast<char*>(binary.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const std::vector<char*> envp = EnvironmentWith(options.environment);
  const pid_t child = fork();
  if (child == 0) {
    const int in = open("/dev/null", O_RDONLY);
    const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || err < 0 || !SetOutput(options, out_path, pipe_ends[1]) ||
        chdir(directory.c_str()) != 0) {
      _exit(126);
    }
    dup2(in, STDIN_FILENO);
    dup2(err, STDERR_FILENO);
    const rlimit file_size{options.file_size_limit, options.file_size_limit};
    if (options.file_size_limit != RLIM_INFINITY && setrlimit(RLIMIT_FSIZE, &file_size) != 0) {
      _exit(126);
    }
    if (options.open_files_limit != RLIM_INFINITY) {
      // Only a descriptor below the limit takes a place the program could have used.
      for (int fd = STDERR_FILENO + 1; fd < static_cast<int>(options.open_files_limit); ++fd) {
        close(fd);
      }
      rlimit open_files{};
      if (getrlimit(RLIMIT_NOFILE, &open_files) != 0) _exit(126);
      open_files.rlim_cur = options.open_files_limit;
      if (setrlimit(RLIMIT_NOFILE, &open_files) != 0) _exit(126);
    }
    execve(binary.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  if (pipe_ends[1] >= 0) close(pipe_ends[1]);
  CommandRun run;
  rusage usage{};
  const int status = WaitFor(child, options.bound, run.overran, usage);
  run.peak_kilobytes = usage.ru_maxrss;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (!options.lost_output) {
    run.out = ReadAll(out_path);
    std::filesystem::remove(out_path);
  }
  run.err = ReadAll(err_path);
  std::filesystem::remove(err_path);
  return run;
}

CommandRun RunCommand(const std::string& binary, const std::vector<std::string>& arguments,
                      const std::filesystem::path& directory,
                      const std::vector<std::string>& environment) {
  return RunCommand(binary, arguments, directory, RunOptions{.environment = environment});
}

std::string Typed(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& word : arguments) line += word + " ";
  return line;
}

}  // namespace tarnwick::testing
