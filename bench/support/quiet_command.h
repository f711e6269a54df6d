// A command line run in this process; while the object lives, this process's standard output
// and error go to the files named.
#pragma once

#include <string>
#include <vector>

namespace tarnwick::bench {

class QuietCommand {
 public:
  explicit QuietCommand(std::vector<std::string> words, const char* out = "/dev/null",
                        const char* err = "/dev/null");
  ~QuietCommand();
  QuietCommand(const QuietCommand&) = delete;
  QuietCommand& operator=(const QuietCommand&) = delete;

  bool Run();

 private:
  std::vector<std::string> words_;
  std::vector<char*> argv_;
  int saved_out_;
  int saved_err_;
  int out_;
  int err_;
};

}  // namespace tarnwick::bench
