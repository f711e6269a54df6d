// Game files are named as on a file system that ignores case.
#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

// The name in the current directory that the given name stands for: the exact spelling
// when it exists, otherwise the one case variant that exists (the first in byte order if
// several do), otherwise the name as given.
std::string FindIgnoringCase(std::string_view name);

}  // namespace tarnwick
