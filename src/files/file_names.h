// Game files are named as on a file system that ignores case.
#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

// Whether two names are one on a file system that ignores the case of ASCII letters.
bool SameIgnoringCase(std::string_view a, std::string_view b);

// The name in the current directory that the given name stands for, among its case variants
// (the exact spelling one of them): the exact spelling when it is or leads to a regular file,
// otherwise the first in byte order that does; when none does, the exact spelling if it exists
// at all, otherwise the first variant in byte order that exists; otherwise the name as given.
// A directory that cannot be listed for another reason than the right to (no descriptor or
// memory left, an I/O error) throws RunTimeError, so such a failure never passes for a file
// that is missing.
std::string FindIgnoringCase(std::string_view name);

// The same in another directory: the path there of the name found, "DIRECTORY/NAME".
std::string FindIgnoringCaseIn(const std::string& directory, std::string_view name);

}  // namespace tarnwick
