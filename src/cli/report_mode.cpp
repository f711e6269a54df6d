#include "cli/command_modes.h"
#include "cli/exit_status.h"
#include "cli/standard_output.h"
#include "special/ship_type_list.h"

namespace tarnwick {

int RunReport(const Arguments& arguments) {
  if (arguments.words.size() != 1) throw UsageError("report takes no operands");
  if (!CreateShipTypeList()) {
    throw CommandRefusal(exit_status::kFileMissing, "truehull.dat or hullspec.dat is missing");
  }
  PrintOut("wrote tarnwick.dat\n");
  return exit_status::kDone;
}

}  // namespace tarnwick
