// show's --fields: the fields a script asked for, by code or key as --where takes them.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cli/shown_record.h"
#include "records/record_layout.h"

namespace tarnwick {

// The keys that the lists of codes and keys (KEY[,KEY...], each --fields one) name, or
// nullopt for none given: every field. Throws UsageError naming a key the kind has not.
std::optional<std::set<std::string>> ChosenKeys(const RecordLayout& layout,
                                                const std::vector<std::string>& lists);

// The fields whose keys were chosen, in the order show prints them.
std::vector<ShownField> ChosenFields(std::vector<ShownField> fields,
                                     const std::set<std::string>& chosen);

}  // namespace tarnwick
