// What check looks for: one table of rules, each a row of its name, the records it reads and
// its message, so that a rule is added in one place and the manual lists them all.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/kind_records.h"
#include "records/record_layout.h"
#include "rules/host_limits.h"

namespace tarnwick {

// The game as check reads it; a missing race list file or specification file leaves the rules
// that need it finding nothing.
struct CheckedGame {
  const KindRecords& planets;
  const KindRecords& ships;
  const KindRecords& bases;
  HostFiles& host;  // the specification files and race lists
};

// What a rule finds in one record: the field it is about (empty for several) and why.
struct Found {
  std::string key;
  std::string message;  // after "ship 12: "
};

struct CheckRule {
  std::string_view name;
  const RecordLayout* layout;  // the kind of record it looks at
  std::string_view reads;      // the files it reads, for the manual
  std::string_view message;    // what it says, in words, for the manual
  std::vector<Found> (*find)(std::int32_t number, std::span<const std::uint8_t> record,
                             CheckedGame& game);
};

std::span<const CheckRule> CheckRules();

}  // namespace tarnwick
