// The whole demo game: the eleven files, the host's nextturn.hst and shipxy.hst, by name, as
// bytes.
#pragma once

#include <string>
#include <vector>

#include "record_writer.h"

namespace tarnwick::demo {

struct DemoFile {
  std::string name;
  Bytes bytes;
};

// ships: 500, or 999 for a bigger game's ship.hst and shipxy.hst.
std::vector<DemoFile> MakeDemoGame(int ships = 500);

}  // namespace tarnwick::demo
