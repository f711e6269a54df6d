// An argument as a message quotes it.
#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

// What the user typed between single quotes, as TypedText shows it: "café" stays "café", and
// a byte that is no UTF-8 or a control code, such as a lone 0x9B (a control sequence to an
// 8-bit terminal), shows as \x9b, so that no argument can steer the terminal that reads the
// message.
std::string Quoted(std::string_view argument);

}  // namespace tarnwick
