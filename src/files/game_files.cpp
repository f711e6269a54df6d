/*
 * Defines the shared file handles, one object each for the program.
 */
#include "files/game_files.h"

namespace tarnwick {

ByteFile HostFile;
ByteFile SpecFile;
ReportTextFile ReportFile;

}  // namespace tarnwick
