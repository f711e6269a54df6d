// When and by whom a change was made, for its commit line.
#pragma once

#include <ctime>
#include <string>

namespace tarnwick {

// Local time in RFC 3339 form with its offset from UTC, e.g. "2026-12-23T21:15:03+01:00".
std::string LocalTimeText(std::time_t when);

// getlogin, else the name of the real user id, else its number; control codes as glyphs.
// Found once in a run.
std::string LoginName();

}  // namespace tarnwick
