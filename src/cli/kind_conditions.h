// --where for the modes that look at every kind of record at once: check and diff.
#pragma once

#include <string>
#include <vector>

#include "cli/record_filter.h"
#include "records/record_layout.h"

namespace tarnwick {

// The conditions for one kind; a kind whose fields lack a key named is not looked at.
struct KindConditions {
  const RecordLayout* layout;
  bool looked_at = true;
  std::vector<FieldCondition> conditions;
};

// Planets, ships, starbases and race lists, in that order, each with the conditions. When no
// kind takes them all, throws the UsageError of the first kind that has their keys (a value
// refused), or else the first kind's.
std::vector<KindConditions> ConditionsByKind(const std::vector<std::string>& where);

}  // namespace tarnwick
