// An argument as a message quotes it.
#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

// The argument between single quotes, every byte that is not printable ASCII shown as its
// CP437 glyph, so that no argument can steer the terminal that reads the message: a lone
// 0x9B is a control sequence to an 8-bit terminal.
std::string Quoted(std::string_view argument);

}  // namespace tarnwick
