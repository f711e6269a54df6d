#pragma once

namespace tarnwick {

// Keeps memory the program frees for its next use rather than giving it back to the system at
// once: a change to all 500 planets allocates and frees some hundreds of kilobytes, and memory
// given back is faulted in anew by the next change. Called first thing in main.
void KeepFreedMemory();

}  // namespace tarnwick
