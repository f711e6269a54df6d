// What the host program accepts, beyond what a field can hold: a value past it is taken, and
// named. One table holds every limit, so that a limit is added in one place.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "records/race_lists.h"
#include "records/record_layout.h"
#include "records/spec_tables.h"

namespace tarnwick {

// The game's files a limit may depend on: the hulls' numbers and the race lists.
struct HostFiles {
  SpecTables& specs;
  RaceLists& lists;
};

// The fields of changed (rows of the record, with its bytes as a change would leave them)
// whose values lie past the host's limits, one message each, such as "starbase 12 DE 999 is
// past the host's limit of 200"; a limit that a missing file leaves unknown names nothing.
std::vector<std::string> PastTheHostsLimits(const RecordLayout& layout, std::int32_t record,
                                            std::span<const std::uint8_t> bytes,
                                            std::span<const RecordField* const> changed,
                                            HostFiles& files);

}  // namespace tarnwick
