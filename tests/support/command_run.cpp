#include "command_run.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarnwick::testing {

namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Forks and runs binary with standard input empty and standard error to err_path;
// set_output, in the child, gives standard output its place (false: the child gives up).
CommandRun RunChild(const std::string& binary, const std::vector<std::string>& arguments,
                    const std::filesystem::path& directory,
                    const std::vector<std::string>& environment, rlim_t file_size_limit,
                    const std::function<bool()>& set_output) {
  const std::filesystem::path err_path =
      std::filesystem::temp_directory_path() / ("tarnwick-err-" + std::to_string(getpid()));
  const pid_t child = fork();
  if (child == 0) {
    const int in = open("/dev/null", O_RDONLY);
    const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || err < 0 || !set_output() || chdir(directory.c_str()) != 0) _exit(126);
    dup2(in, STDIN_FILENO);
    dup2(err, STDERR_FILENO);
    for (const std::string& entry : environment) putenv(const_cast<char*>(entry.c_str()));
    const rlimit limit{file_size_limit, file_size_limit};
    if (file_size_limit != RLIM_INFINITY && setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
    std::vector<char*> argv{const_cast<char*>(binary.c_str())};
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  CommandRun run;
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.err = ReadAll(err_path);
  std::filesystem::remove(err_path);
  return run;
}

}  // namespace

CommandRun RunCommand(const std::string& binary, const std::vector<std::string>& arguments,
                      const std::filesystem::path& directory,
                      const std::vector<std::string>& environment, const std::string& stdout_path,
                      rlim_t file_size_limit) {
  const std::filesystem::path out_path =
      stdout_path.empty()
          ? std::filesystem::temp_directory_path() / ("tarnwick-out-" + std::to_string(getpid()))
          : std::filesystem::path(stdout_path);
  CommandRun run =
      RunChild(binary, arguments, directory, environment, file_size_limit, [&out_path] {
        const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        return out >= 0 && dup2(out, STDOUT_FILENO) >= 0;
      });
  if (stdout_path.empty()) {
    run.out = ReadAll(out_path);
    std::filesystem::remove(out_path);
  }
  return run;
}

CommandRun RunCommandLosingOutput(const std::string& binary,
                                  const std::vector<std::string>& arguments,
                                  const std::filesystem::path& directory, LostOutput how) {
  int pipe_ends[2] = {-1, -1};
  if (how == LostOutput::kPipeClosedEarly) {
    if (pipe(pipe_ends) != 0) return {};
    close(pipe_ends[0]);  // no reader is left when the command writes
  }
  CommandRun run = RunChild(binary, arguments, directory, {}, RLIM_INFINITY, [&] {
    switch (how) {
      case LostOutput::kClosed:
        return close(STDOUT_FILENO) == 0;
      case LostOutput::kFullDevice: {
        const int full = open("/dev/full", O_WRONLY);
        return full >= 0 && dup2(full, STDOUT_FILENO) >= 0;
      }
      case LostOutput::kPipeClosedEarly:
        return dup2(pipe_ends[1], STDOUT_FILENO) >= 0;
    }
    return false;
  });
  if (pipe_ends[1] >= 0) close(pipe_ends[1]);
  return run;
}

}  // namespace tarnwick::testing
