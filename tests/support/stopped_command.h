// A run of the built binary held still just after one of its system calls, so that a test
// acts at exactly that point of it (holds the journal's lock against another change, replaces
// a game file) before it goes on. No sleep decides the order: the run waits until let go.
#pragma once

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>

#include "command_run.h"

namespace tarnwick::testing {

class StoppedCommand {
 public:
  // Runs binary with the words in directory under strace (as UsableStrace finds it), which
  // stops it with SIGSTOP as its when-th call named call returns, counting only the calls
  // that filters leave it (-P FILE). Returns once it is stopped there, or has ended first.
  StoppedCommand(const std::string& strace, const std::string& binary,
                 const std::filesystem::path& directory, const std::string& call, int when,
                 const std::vector<std::string>& words,
                 const std::vector<std::string>& filters = {});
  ~StoppedCommand();
  StoppedCommand(const StoppedCommand&) = delete;
  StoppedCommand& operator=(const StoppedCommand&) = delete;

  // Whether it stopped at the call; false when it ended without reaching it.
  bool Stopped() const { return pid_ > 0; }
  // Lets it go on, and gives its run once it has ended.
  CommandRun Finish();

 private:
  std::filesystem::path log_;  // strace's, where it says when the run stopped
  std::optional<CommandRun> run_;
  std::atomic<bool> ended_ = false;
  std::thread thread_;
  pid_t pid_ = 0;
};

}  // namespace tarnwick::testing
