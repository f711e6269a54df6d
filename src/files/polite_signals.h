// The signals that ask the program to stop, rather than end it at once: they are held back
// wherever stopping part way would leave a file half made.
#pragma once

#include <array>
#include <csignal>

namespace tarnwick {

inline constexpr std::array kPoliteSignals = {SIGTERM, SIGHUP, SIGINT};

}  // namespace tarnwick
