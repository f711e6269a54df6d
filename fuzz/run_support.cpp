#include "run_support.h"

#include <cstdlib>

#include "files/game_files.h"

namespace tarnwick::fuzz {

JournalSetting::JournalSetting(JournalState journal) {
  if (journal == JournalState::kOff) setenv("TARNWICK_JOURNAL", "off", 1);
}

JournalSetting::~JournalSetting() {
  unsetenv("TARNWICK_JOURNAL");
}

std::optional<RunError> ErrorReported(const std::string& report) {
  constexpr std::string_view kStart = "Runtime error ";
  constexpr std::string_view kAt = " at ";
  const std::size_t place = kStart.size() + 3 + kAt.size();
  if (!report.starts_with(kStart) || report.size() <= place || !report.ends_with('.') ||
      report.compare(kStart.size() + 3, kAt.size(), kAt) != 0) {
    return std::nullopt;
  }
  const std::string digits = report.substr(kStart.size(), 3);
  if (digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return RunError{std::stoi(digits), report.substr(place, report.size() - place - 1)};
}

void CloseProgramFiles() {
  if (HostFile.IsOpen()) HostFile.Close();
  if (SpecFile.IsOpen()) SpecFile.Close();
  if (ReportFile.IsOpen()) ReportFile.Discard();
}

}  // namespace tarnwick::fuzz
