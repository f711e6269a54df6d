// The program's file handles: one host file, one specification file, one report.
#pragma once

#include "files/byte_file.h"
#include "files/report_file.h"

namespace tarnwick {

extern ByteFile HostFile;          // the game file an editor or bulk change works on
extern ByteFile SpecFile;          // a component specification file, for one name look-up
extern ReportTextFile ReportFile;  // the ship type list report

}  // namespace tarnwick
