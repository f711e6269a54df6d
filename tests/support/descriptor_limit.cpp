#include "descriptor_limit.h"

#include <cerrno>

#include <fcntl.h>

#include <gtest/gtest.h>

namespace tarnwick::testing {

namespace {

bool Free(int fd) {
  return fcntl(fd, F_GETFD) < 0 && errno == EBADF;
}

}  // namespace

DescriptorLimit::DescriptorLimit(int spare) {
  EXPECT_EQ(getrlimit(RLIMIT_NOFILE, &before_), 0);
  // An open takes the lowest number free and fails at the limit.
  int limit = 0;
  for (int free = 0; !(Free(limit) && free == spare); ++limit) {
    if (Free(limit)) ++free;
  }
  rlimit lowered = before_;
  lowered.rlim_cur = static_cast<rlim_t>(limit);
  EXPECT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
}

DescriptorLimit::~DescriptorLimit() {
  setrlimit(RLIMIT_NOFILE, &before_);
}

}  // namespace tarnwick::testing
