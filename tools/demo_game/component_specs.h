// The four component specification files, with component names of our own invention; the
// hulls carry figures in the standard list's range, growing with their class.
#pragma once

#include "record_writer.h"

namespace tarnwick::demo {

inline constexpr int kHullCount = 105;

Bytes MakeHullSpecs();     // 105 records of 60 bytes, the name in bytes 0 to 29, then words
Bytes MakeEngineSpecs();   // 9 records of 66 bytes, the name in bytes 0 to 19
Bytes MakeBeamSpecs();     // 10 records of 36 bytes, the name in bytes 0 to 19
Bytes MakeTorpedoSpecs();  // 10 records of 38 bytes, the name in bytes 0 to 19

}  // namespace tarnwick::demo
