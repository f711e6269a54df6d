// Whether the tests run in a build under AddressSanitizer, which some runs cannot take.
#pragma once

#include <string>

#include <unistd.h>

namespace tarnwick::testing {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
inline constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
inline constexpr bool kSanitized = false;
#endif

// Why a run under a limit of its address space (prlimit --as) cannot be tried here, or
// nothing.
inline std::string NoAddressSpaceLimit() {
  if (kSanitized) return "a sanitizer's shadow memory takes no address-space limit";
  if (access("/usr/bin/prlimit", X_OK) != 0) return "prlimit is not installed";
  return "";
}

}  // namespace tarnwick::testing
