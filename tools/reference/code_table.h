#pragma once

#include <string>

namespace tarnwick {

// The manual page's table of every code of each kind of record, in roff: its label, offset,
// width and the values set takes.
std::string ManualCodeTable();

}  // namespace tarnwick
