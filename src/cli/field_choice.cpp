#include "cli/field_choice.h"

#include <algorithm>

#include "cli/arguments.h"
#include "cli/record_filter.h"
#include "text/quoted.h"

namespace tarnwick {

std::optional<std::set<std::string>> ChosenKeys(const RecordLayout& layout,
                                                const std::vector<std::string>& lists) {
  if (lists.empty()) return std::nullopt;
  std::set<std::string> chosen;
  for (const std::string& list : lists) {
    for (std::size_t start = 0; start <= list.size();) {
      const std::size_t end = std::min(list.find(',', start), list.size());
      const std::string name = list.substr(start, end - start);
      const std::string key = ShownKey(layout, name);
      if (key.empty()) {
        throw UsageError("--fields " + Quoted(list) + ": no field of a " +
                         std::string(layout.kind) + " has the key " + Quoted(name));
      }
      chosen.insert(key);
      start = end + 1;
    }
  }
  return chosen;
}

std::vector<ShownField> ChosenFields(std::vector<ShownField> fields,
                                     const std::set<std::string>& chosen) {
  std::erase_if(fields, [&](const ShownField& field) { return !chosen.contains(field.key); });
  return fields;
}

}  // namespace tarnwick
