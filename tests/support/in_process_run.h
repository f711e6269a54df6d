// Running the command line in the test's own process, as the fuzz targets and benchmarks do.
#pragma once

#include <string>
#include <vector>

namespace tarnwick::testing {

struct InProcessRun {
  int status = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

// RunCommandLine on the words after the program's name.
InProcessRun RunInProcess(std::vector<std::string> words);

}  // namespace tarnwick::testing
