#include "change/typed_edits.h"

#include <map>
#include <optional>
#include <utility>

#include "rules/accepted_values.h"
#include "rules/command_entry.h"

namespace tarnwick {

std::vector<Edit> TypedEdits(ByteFile& file, const RecordLayout& layout,
                             std::span<const TypedValue> values, SpecTables& specs) {
  std::map<std::pair<const RecordField*, std::string>, std::optional<FieldValue>> read;
  std::vector<Edit> edits;
  edits.reserve(values.size());
  for (const TypedValue& typed : values) {
    auto [known, first] = read.try_emplace({typed.row, typed.value});
    if (first) known->second = CommandValue(layout, *typed.row, typed.value, &specs);
    if (!known->second) {
      // A password refused is told without its text.
      TypedValue told = typed;
      if (typed.row->spec.kind == EntryKind::kPassword) told.value = "(not shown)";
      throw ValueRefused(told, RefusalReason(typed.row->spec, typed.value),
                         AcceptedValuesText(layout, *typed.row, &specs));
    }
    edits.push_back({&file, &layout, typed.record, typed.row, typed.code, typed.label,
                     *known->second, typed.only_where});
  }
  return edits;
}

}  // namespace tarnwick
