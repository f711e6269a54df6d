#include "cli/kind_conditions.h"

#include <optional>

#include "cli/arguments.h"
#include "records/record_kinds.h"

namespace tarnwick {

std::vector<KindConditions> ConditionsByKind(const std::vector<std::string>& where) {
  std::vector<KindConditions> kinds;
  std::optional<UsageError> refused;
  bool by_a_kind_with_the_keys = false;  // the refusal says what is wrong with a value
  bool any = false;
  for (const RecordLayout* layout : kRecordKinds) {
    KindConditions kind{layout, true, {}};
    try {
      for (const std::string& condition : where) {
        kind.conditions.push_back(ParseCondition(*layout, condition));
      }
      any = true;
    } catch (const KeyNotOfTheKind& error) {
      kind.looked_at = false;
      kind.conditions.clear();
      if (!refused) refused = error;
    } catch (const UsageError& error) {
      kind.looked_at = false;
      kind.conditions.clear();
      if (!by_a_kind_with_the_keys) refused = error;
      by_a_kind_with_the_keys = true;
    }
    kinds.push_back(std::move(kind));
  }
  if (!any) throw *refused;
  return kinds;
}

}  // namespace tarnwick
