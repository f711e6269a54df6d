// How long a lone Esc is waited on before it counts as the Esc key.
#pragma once

namespace tarnwick {

inline constexpr int kLocalEscDelayMs = 25;
// Over a network an arrow key's bytes may come in separate packets: wait longer there.
inline constexpr int kRemoteEscDelayMs = 100;
inline constexpr int kLongestEscDelayMs = 10000;

// escdelay is the ESCDELAY variable's text (null when unset): milliseconds from 0 to
// kLongestEscDelayMs, which override the defaults; any other text is ignored.
int EscDelayMs(const char* escdelay, bool over_ssh);

}  // namespace tarnwick
