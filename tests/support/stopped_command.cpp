#include "stopped_command.h"

#include <chrono>
#include <csignal>
#include <stdexcept>

#include <stdlib.h>
#include <unistd.h>

#include "game_dir.h"
#include "journal_lines.h"
#include "text_parts.h"

namespace tarnwick::testing {

namespace {

// strace's line for a traced process that has come to a stop, after its process number.
constexpr std::string_view kStopped = "--- stopped by SIGSTOP ---";

// The number of the process the log says has stopped; 0 while none has.
pid_t StoppedIn(const std::filesystem::path& log) {
  for (const std::string& line : Split(TextOf(GameDir::ReadFile(log)), '\n')) {
    if (line.find(kStopped) != std::string::npos) return std::stoi(line);
  }
  return 0;
}

}  // namespace

StoppedCommand::StoppedCommand(const std::string& strace, const std::string& binary,
                               const std::filesystem::path& directory, const std::string& call,
                               int when, const std::vector<std::string>& words,
                               const std::vector<std::string>& filters) {
  std::string pattern = (std::filesystem::temp_directory_path() / "tarnwick-stop-XXXXXX").string();
  const int fd = mkstemp(pattern.data());
  if (fd < 0) throw std::runtime_error("mkstemp failed");
  close(fd);
  log_ = pattern;
  // -f puts the process's number before each line.
  std::vector<std::string> arguments = {"-f", "-o", log_.string(), "-e", "trace=" + call};
  arguments.insert(arguments.end(), filters.begin(), filters.end());
  arguments.insert(arguments.end(),
                   {"-e", "inject=" + call + ":signal=STOP:when=" + std::to_string(when), binary});
  arguments.insert(arguments.end(), words.begin(), words.end());
  thread_ = std::thread([this, strace, directory, arguments] {
    run_ = RunCommand(strace, arguments, directory, {kNoLeakCheck});
    ended_ = true;
  });
  while (!ended_ && (pid_ = StoppedIn(log_)) == 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

StoppedCommand::~StoppedCommand() {
  if (thread_.joinable()) Finish();
  std::error_code ignored;
  std::filesystem::remove(log_, ignored);
}

CommandRun StoppedCommand::Finish() {
  if (pid_ > 0 && !ended_) kill(pid_, SIGCONT);
  thread_.join();
  return *run_;
}

}  // namespace tarnwick::testing
