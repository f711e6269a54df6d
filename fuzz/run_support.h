// What both fuzz targets do around a run of the program.
#pragma once

#include <optional>
#include <string>

#include "game_scene.h"
#include "oracle.h"

namespace tarnwick::fuzz {

// TARNWICK_JOURNAL=off for the length of a run whose scene asks for it.
class JournalSetting {
 public:
  explicit JournalSetting(JournalState journal);
  ~JournalSetting();
  JournalSetting(const JournalSetting&) = delete;
  JournalSetting& operator=(const JournalSetting&) = delete;
};

// The error a report "Runtime error NNN at PLACE." names, or nullopt for another text.
std::optional<RunError> ErrorReported(const std::string& report);

// Closes whatever the program's global files hold open after a run was cut short.
void CloseProgramFiles();

}  // namespace tarnwick::fuzz
