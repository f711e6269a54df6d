// The test process short of descriptors, as ulimit -n leaves a program.
#pragma once

#include <sys/resource.h>

namespace tarnwick::testing {

// The sanitizers test memory through a pipe before they trust a type, so a program they watch
// that has no descriptor left stops with a fault that is not there.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
inline constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
inline constexpr bool kSanitized = false;
#endif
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
