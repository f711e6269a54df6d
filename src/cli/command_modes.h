// The command line's modes. Each returns its exit status or throws: UsageError (2),
// CommandRefusal (its own status) or RunTimeError (1).
#pragma once

#include <stdexcept>
#include <string>

#include "cli/arguments.h"

namespace tarnwick {

// A command refused for a reason that a script tells apart by its status: a value out of
// range (3), an undo refused (4), a game file missing or not writable (5).
class CommandRefusal : public std::runtime_error {
 public:
  CommandRefusal(int exit_status, const std::string& message)
      : std::runtime_error(message), exit_status_(exit_status) {}
  int ExitStatus() const { return exit_status_; }

 private:
  int exit_status_;
};

int RunShow(const Arguments& arguments);
int RunSet(const Arguments& arguments);
int RunUndo(const Arguments& arguments);
int RunReport(const Arguments& arguments);
int RunLog(const Arguments& arguments);
int RunNew(const Arguments& arguments);
int RunDelete(const Arguments& arguments);
int RunHandover(const Arguments& arguments);
int RunMap(const Arguments& arguments);
int RunCheck(const Arguments& arguments);
int RunDiff(const Arguments& arguments);
int RunApply(const Arguments& arguments);
int RunSnapshot(const Arguments& arguments);
int RunSnapshots(const Arguments& arguments);
int RunRestore(const Arguments& arguments);

}  // namespace tarnwick
