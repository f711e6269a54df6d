#include "quiet_command.h"

#include <fcntl.h>
#include <unistd.h>

#include "cli/command_line.h"

namespace tarnwick::bench {

QuietCommand::QuietCommand(std::vector<std::string> words, const char* out, const char* err)
    : words_(std::move(words)),
      saved_out_(dup(STDOUT_FILENO)),
      saved_err_(dup(STDERR_FILENO)),
      out_(open(out, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)),
      err_(open(err, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)) {
  for (std::string& word : words_) argv_.push_back(word.data());
  argv_.push_back(nullptr);
  dup2(out_, STDOUT_FILENO);
  dup2(err_, STDERR_FILENO);
}

QuietCommand::~QuietCommand() {
  dup2(saved_out_, STDOUT_FILENO);
  dup2(saved_err_, STDERR_FILENO);
  for (const int fd : {saved_out_, saved_err_, out_, err_}) close(fd);
}

bool QuietCommand::Run() {
  return RunCommandLine(static_cast<int>(words_.size()), argv_.data()) == 0;
}

}  // namespace tarnwick::bench
