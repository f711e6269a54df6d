/*
 * Builds a failed file operation's whole message at construction, so what() and Report() give the
 * same text, and words other exceptions for printing.
 */
#include "files/run_time_error.h"

#include <cstdio>
#include <new>

#include "text/glyph_text.h"

namespace tarnwick {
namespace {

std::string ReportText(int number, const std::string& place) {
  char digits[16];
  // Pads with zeros to three digits: 5 becomes "005" and 100 stays "100".
  std::snprintf(digits, sizeof digits, "%03d", number);
  return "Runtime error " + std::string(digits) + " at " + place + ".";
}

}  // namespace

RunTimeError::RunTimeError(int number, const std::string& place)
    : std::runtime_error(ReportText(number, place)), number_(number) {}

std::string FailureText(const std::exception& error) {
  if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) return "out of memory";
  return ControlsAsGlyphs(error.what());
}

}  // namespace tarnwick
