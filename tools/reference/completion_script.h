#pragma once

#include <string>

namespace tarnwick {

// A bash completion script for tarnwick: its options, modes, kinds of record, "all", and the
// codes of each kind where set and --where take a code.
std::string CompletionScript();

}  // namespace tarnwick
