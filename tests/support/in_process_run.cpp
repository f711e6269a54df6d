#include "in_process_run.h"

#include <gtest/gtest.h>

#include <utility>

#include "cli/command_line.h"
#include "program_words.h"

namespace tarnwick::testing {

InProcessRun RunInProcess(std::vector<std::string> words) {
  ProgramWords line(std::move(words));
  InProcessRun run;
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  run.status = RunCommandLine(line.argc(), line.argv());
  run.err = ::testing::internal::GetCapturedStderr();
  run.out = ::testing::internal::GetCapturedStdout();
  return run;
}

}  // namespace tarnwick::testing
