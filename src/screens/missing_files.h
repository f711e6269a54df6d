#pragma once

#include <optional>
#include <string>

namespace tarnwick {

// The warning that a game file cannot be opened; waits for a key and gives what Esc gives,
// no entry, so that the screen or menu that needed the file ends.
std::optional<std::string> ShowMissingFiles();

}  // namespace tarnwick
