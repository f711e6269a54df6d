#include "completion_words.h"

#include "cli/arguments.h"
#include "cli/command_line.h"
#include "cli/place_fields.h"
#include "cli/shown_record.h"
#include "records/field_keys.h"
#include "records/record_kinds.h"

namespace tarnwick {

std::string CodeWords(const RecordLayout& layout) {
  std::vector<std::string> words;
  for (const RecordField* row : CommandRows(layout)) {
    if (row->spec.code.empty() && !ChangedByKey(*row)) continue;
    words.push_back(row->spec.code.empty() ? FieldKey(layout, *row) : RowCode(layout, *row));
  }
  return Joined(words);
}

std::string WhereWords(const RecordLayout& layout) {
  std::vector<std::string> words;
  for (const RecordField* row : CommandRows(layout)) {
    if (ShowsField(*row)) words.push_back(FieldKey(layout, *row));
  }
  for (const PlaceKey& place : PlaceKeys(layout)) words.emplace_back(place.key);
  return Joined(words);
}

std::string KindFunction(std::string_view name, std::string (*words)(const RecordLayout&)) {
  std::string function = std::string(name) + "() {\n  case $1 in\n";
  for (const RecordLayout* layout : kRecordKinds) {
    function += "    " + std::string(layout->kind) + ") echo \"" + words(*layout) + "\" ;;\n";
  }
  return function + "  esac\n}\n";
}

std::vector<std::string_view> ModeOptionNames(std::string_view mode) {
  std::vector<std::string_view> names;
  for (const std::string_view name : EveryModesOptions()) names.push_back(name);
  for (const std::string_view name : OptionsOf(mode)) names.push_back(name);
  return names;
}

std::string ModeOptionsFunction(std::string_view name) {
  std::string function = std::string(name) + "() {\n  case $1 in\n";
  for (const std::string_view mode : ModeNames()) {
    function += "    " + std::string(mode) + ") echo \"" +
                Joined(OptionSpellings(ModeOptionNames(mode))) + "\" ;;\n";
  }
  function += "    *) echo \"" + Joined(OptionSpellings()) + "\" ;;\n";
  return function + "  esac\n}\n";
}

}  // namespace tarnwick
