// The room left on the device, made small with the file-size limit, as on a full disk.
#pragma once

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

namespace tarnwick::testing {

// While it lasts, no file grows past bytes: a write beyond fails as on a full device
// (SIGXFSZ ignored meanwhile).
class RoomLeft {
 public:
  explicit RoomLeft(rlim_t bytes) : previous_(signal(SIGXFSZ, SIG_IGN)) {
    EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &before_), 0);
    rlimit small = before_;
    small.rlim_cur = bytes;
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  }
  ~RoomLeft() {
    setrlimit(RLIMIT_FSIZE, &before_);
    signal(SIGXFSZ, previous_);
  }
  RoomLeft(const RoomLeft&) = delete;
  RoomLeft& operator=(const RoomLeft&) = delete;

 private:
  rlimit before_{};
  sighandler_t previous_;
};

}  // namespace tarnwick::testing
