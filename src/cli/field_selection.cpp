#include "cli/field_selection.h"

#include <algorithm>
#include <string_view>

#include "records/record_kinds.h"
#include "text/comma_list.h"
#include "text/quoted.h"

namespace tarnwick {

namespace {

// Calls take(list, name) for each name of each list, split at its commas; an empty name is
// a name too, which no field has.
template <typename Take>
void EachName(const std::vector<std::string>& lists, Take take) {
  for (const std::string& list : lists) {
    for (const std::string_view name : CommaPieces(list)) take(list, name);
  }
}

ChosenKeys KeysOf(const RecordLayout& layout, const std::vector<std::string>& lists) {
  if (lists.empty()) return std::nullopt;
  std::set<std::string> chosen;
  EachName(lists, [&](const std::string& list, std::string_view name) {
    const std::string key = ShownKey(layout, name);
    if (key.empty()) {
      throw UsageError("--fields " + Quoted(list) + ": no field of a " + std::string(layout.kind) +
                       " has the key " + Quoted(name));
    }
    chosen.insert(key);
  });
  return chosen;
}

}  // namespace

std::vector<FieldCondition> ConditionsOf(const RecordLayout& layout,
                                         const std::vector<std::string>& where) {
  std::vector<FieldCondition> conditions;
  for (const std::string& condition : where) {
    conditions.push_back(ParseCondition(layout, condition));
  }
  return conditions;
}

FieldSelection SelectionOf(const RecordLayout& layout, const Arguments& arguments) {
  return {&layout, true, ConditionsOf(layout, arguments.where), KeysOf(layout, arguments.fields)};
}

std::vector<FieldSelection> SelectionByKind(const Arguments& arguments) {
  std::vector<FieldSelection> kinds;
  std::optional<UsageError> refused;
  bool by_a_kind_with_the_keys = false;  // the refusal says what is wrong with a value
  for (const RecordLayout* layout : kRecordKinds) {
    FieldSelection kind{layout, true, {}, std::nullopt};
    try {
      kind.conditions = ConditionsOf(*layout, arguments.where);
    } catch (const KeyNotOfTheKind& error) {
      kind.looked_at = false;
      if (!refused) refused = error;
    } catch (const UsageError& error) {
      kind.looked_at = false;
      if (!by_a_kind_with_the_keys) refused = error;
      by_a_kind_with_the_keys = true;
    }
    if (!arguments.fields.empty()) kind.fields.emplace();
    kinds.push_back(std::move(kind));
  }
  if (std::none_of(kinds.begin(), kinds.end(),
                   [](const FieldSelection& kind) { return kind.looked_at; })) {
    throw *refused;
  }
  EachName(arguments.fields, [&](const std::string&, std::string_view name) {
    bool any = false;
    for (FieldSelection& kind : kinds) {
      const std::string key = ShownKey(*kind.layout, name);
      if (key.empty()) continue;
      kind.fields->insert(key);
      any = true;
    }
    if (!any) throw UsageError("--fields: no kind of record has " + Quoted(name));
  });
  return kinds;
}

std::vector<ShownField> ChosenFields(std::vector<ShownField> fields,
                                     const FieldSelection& selection) {
  std::erase_if(fields, [&](const ShownField& field) { return !selection.Chooses(field); });
  return fields;
}

}  // namespace tarnwick
