#include "files/run_time_error.h"

#include <cstdio>

namespace tarnwick {
namespace {

std::string ReportText(int number, const std::string& place) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%03d", number);
  return "Runtime error " + std::string(digits) + " at " + place + ".";
}

}  // namespace

RunTimeError::RunTimeError(int number, const std::string& place)
    : std::runtime_error(ReportText(number, place)), number_(number) {}

}  // namespace tarnwick
