#include "shell/freed_memory.h"

#include <cstdlib>  // which C library this is

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tarnwick {

void KeepFreedMemory() {
#if defined(__GLIBC__)
  // More than one change to every planet holds at its peak; glibc's own threshold moves with
  // what was last freed, and a change's big buffers keep moving it.
  constexpr int kKeptBytes = 4 << 20;
  mallopt(M_TRIM_THRESHOLD, kKeptBytes);
  // Setting one threshold stops glibc moving the other: a change's buffers of a few hundred
  // KB would each be mapped afresh and faulted in page by page.
  mallopt(M_MMAP_THRESHOLD, kKeptBytes);
#endif
}

}  // namespace tarnwick
