// How long a lone Esc is waited on before it counts as the Esc key.
#pragma once

namespace tarnwick {

inline constexpr int kLocalEscDelayMs = 25;
// Over a network an arrow key's bytes may come in separate packets: wait longer there.
inline constexpr int kRemoteEscDelayMs = 100;
inline constexpr int kLongestEscDelayMs = 10000;

// escdelay is the ESCDELAY variable's text (null when unset): milliseconds, which override
// the defaults (at most kLongestEscDelayMs); text that is not a number is ignored.
int EscDelayMs(const char* escdelay, bool over_ssh);

// The delay for this session, from ESCDELAY and whether SSH_CONNECTION or SSH_TTY is set.
int EscDelayFromEnvironment();

}  // namespace tarnwick
