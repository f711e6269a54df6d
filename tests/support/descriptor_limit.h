// The test process short of descriptors, as ulimit -n leaves a program.
#pragma once

#include <sys/resource.h>

#include "sanitized.h"

namespace tarnwick::testing {

// The sanitizers test memory through a pipe before they trust a type, so a program they watch
// that has no descriptor left stops with a fault that is not there (kSanitized).
inline constexpr const char* kSanitizedWhyNot =
    "the sanitizers need descriptors of their own to check a type";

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
