// A signal that asks the program to stop, held back while a file takes the old one's place.
#pragma once

#include <csignal>

#include "files/polite_signals.h"

namespace tarnwick {

// While it lives, a polite signal waits, so that it ends the program only once the new file
// has replaced the old one and no temporary file is left beside it.
class PoliteSignalsHeld {
 public:
  PoliteSignalsHeld() {
    sigset_t polite;
    sigemptyset(&polite);
    for (const int signal : kPoliteSignals) sigaddset(&polite, signal);
    sigprocmask(SIG_BLOCK, &polite, &mask_before_);
  }
  ~PoliteSignalsHeld() { sigprocmask(SIG_SETMASK, &mask_before_, nullptr); }
  PoliteSignalsHeld(const PoliteSignalsHeld&) = delete;
  PoliteSignalsHeld& operator=(const PoliteSignalsHeld&) = delete;

 private:
  sigset_t mask_before_;
};

}  // namespace tarnwick
