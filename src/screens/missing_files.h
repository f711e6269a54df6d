#pragma once

#include <string>

namespace tarnwick {

// The warning that a game file cannot be opened; waits for a key and returns "-1".
std::string ShowMissingFiles();

}  // namespace tarnwick
