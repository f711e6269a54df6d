/*
 * Returns the global files and console to rest; Close is called only on open files.
 */
#include "program_state.h"

#include "console/console.h"
#include "files/game_files.h"

namespace tarnwick::testing {

void ResetProgramState() {
  if (HostFile.IsOpen()) HostFile.Close();
  if (SpecFile.IsOpen()) SpecFile.Close();
  ReportFile.Discard();
  console.keys = nullptr;
}

}  // namespace tarnwick::testing
