// What the program sends to the terminal for a full paint, a redraw and a refused code.
#pragma once

namespace tarnwick::bench {

// Counts them in an in-process session and prints them as figures.
void PrintTerminalBytes();

}  // namespace tarnwick::bench
