// The test process short of descriptors, as ulimit -n leaves a program.
#pragma once

#include <sys/resource.h>

namespace tarnwick::testing {

// While it lasts, no more than spare descriptors can be opened: RLIMIT_NOFILE is lowered
// to just above the spare-th number still free.
class DescriptorLimit {
 public:
  explicit DescriptorLimit(int spare);
  ~DescriptorLimit();
  DescriptorLimit(const DescriptorLimit&) = delete;
  DescriptorLimit& operator=(const DescriptorLimit&) = delete;

 private:
  rlimit before_{};
};

}  // namespace tarnwick::testing
