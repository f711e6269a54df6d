// The command line's words and options, taken apart the GNU way.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace tarnwick {

struct Arguments {
  bool help = false;
  bool version = false;
  bool json = false;
  bool force = false;
  bool csv = false;
  std::vector<std::string> where;  // show's conditions, in order
  std::vector<std::string> words;  // the mode and its operands, in order
};

// A command that cannot be carried out as written; exit status 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Options may stand anywhere; "--" ends them. Throws UsageError for an unknown option.
Arguments ParseArguments(int argc, char** argv);

}  // namespace tarnwick
