// Whether printed text is free of anything that could steer the terminal that shows it.
#pragma once

#include <string>

namespace tarnwick::testing {

// No byte below 0x20 but, where allowed, the tabs and line ends the output is made of; no DEL
// and no C1 control as a UTF-8 character (U+0080 to U+009F).
bool FreeOfControls(const std::string& text, bool tabs_and_line_ends);

}  // namespace tarnwick::testing
