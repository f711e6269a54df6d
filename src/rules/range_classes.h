// The range classes that have a range of their own, and how their legends end.
#pragma once

#include <cstdint>
#include <string_view>

#include "records/entry_types.h"

namespace tarnwick {

struct RangeClassRule {
  RangeClass range_class;
  std::int32_t lowest;
  std::int32_t highest;
  std::string_view legend_ending;
};

// The rule of a class, or null for the classes without one (kKeyPause, kFieldCode, kNoRange).
const RangeClassRule* FindRangeClassRule(RangeClass range_class);

}  // namespace tarnwick
