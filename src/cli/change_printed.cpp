#include "cli/change_printed.h"

#include <string>

#include "cli/exit_status.h"
#include "files/run_time_error.h"
#include "files/standard_output.h"

namespace tarnwick {

namespace {

int PrintNumber(std::uint32_t number, const std::string& printed) {
  try {
    PrintOut(printed + "\n");
    return exit_status::kDone;
  } catch (const RunTimeError& error) {
    const std::string done =
        number != 0 ? "change " + std::to_string(number) + " made" : "done, nothing journaled";
    PrintError("tarnwick: " + done + "; its number could not be written: " + error.Report() + "\n");
    return exit_status::kOutputLost;
  }
}

}  // namespace

int PrintChangeNumber(std::uint32_t number) {
  return PrintNumber(number, std::to_string(number));
}

int PrintMadeRecord(std::uint32_t number, std::int32_t record) {
  return PrintNumber(number, std::to_string(record));
}

}  // namespace tarnwick
