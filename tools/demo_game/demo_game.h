// The whole demo game: the eleven files and the host's nextturn.hst, by name, as bytes.
#pragma once

#include <string>
#include <vector>

#include "record_writer.h"

namespace tarnwick::demo {

struct DemoFile {
  std::string name;
  Bytes bytes;
};

std::vector<DemoFile> MakeDemoGame();

}  // namespace tarnwick::demo
