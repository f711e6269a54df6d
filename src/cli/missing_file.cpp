#include "cli/missing_file.h"

#include <filesystem>
#include <system_error>

#include "cli/exit_status.h"
#include "text/quoted.h"

namespace tarnwick {

CommandRefusal GameFileMissingHere(const std::string& what) {
  std::error_code failed;
  const std::filesystem::path here = std::filesystem::current_path(failed);
  const std::string where = failed ? "the current directory" : Quoted(here.string());
  return CommandRefusal(exit_status::kFileMissing,
                        what + " in " + where + " (-C DIR works on the game in DIR)");
}

}  // namespace tarnwick
