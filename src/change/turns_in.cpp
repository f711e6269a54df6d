#include "change/turns_in.h"

#include <cstdint>
#include <map>
#include <set>

#include "journal/turn_files.h"
#include "records/field_keys.h"

namespace tarnwick {

std::vector<std::string> TurnsInWarnings(const Plan& plan) {
  std::vector<std::string> warnings;
  if (plan.records.empty()) return warnings;
  const std::map<std::int32_t, std::string> in = TurnFilesIn();
  if (in.empty()) return warnings;
  std::set<std::int32_t> owners;
  for (const PlannedRecord& record : plan.records) {
    owners.insert(OwnerRace(*record.layout, record.before));
    owners.insert(OwnerRace(*record.layout, record.after));
  }
  for (const auto& [race, name] : in) {
    if (owners.contains(race)) {
      warnings.push_back(name + " is in: its orders were given on the data before this change");
    }
  }
  return warnings;
}

}  // namespace tarnwick
