// Completion for zsh and fish, from the same tables as bash's: modes, kinds of record, "all",
// the codes set takes, the keys --where takes, options, a directory after -C and a file after
// apply.
#pragma once

#include <string>

namespace tarnwick {

// A zsh completion function, to be installed as _tarnwick in a folder of $fpath.
std::string ZshCompletionScript();

// A fish completion script, to be installed as tarnwick.fish.
std::string FishCompletionScript();

}  // namespace tarnwick
