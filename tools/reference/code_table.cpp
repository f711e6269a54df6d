#include "code_table.h"

#include <string_view>

#include "records/field_keys.h"
#include "records/record_kinds.h"
#include "rules/accepted_values.h"

namespace tarnwick {

namespace {

// Text as roff shows it: a backslash escaped, and no line that a dot or quote would make a
// request.
std::string Roff(std::string_view text) {
  std::string roff;
  for (const char c : text) {
    if (c == '\\') {
      roff += "\\e";
    } else if (c == '-') {
      roff += "\\-";
    } else {
      roff += c;
    }
  }
  if (!roff.empty() && (roff[0] == '.' || roff[0] == '\'')) roff.insert(0, "\\&");
  return roff;
}

std::string Trimmed(std::string text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string KindTable(const RecordLayout& layout) {
  std::string table =
      ".SS " + std::string(layout.kind) + " (" + std::string(layout.file_name) + ", " +
      (layout.fewer_records != 0 ? std::to_string(layout.fewer_records) + " or " : std::string()) +
      std::to_string(layout.record_count) + " records of " + std::to_string(layout.record_size) +
      " bytes";
  if (layout.prefix != 0) table += " behind a " + std::to_string(layout.prefix) + "-byte prefix";
  table += ")\n";
  for (const RecordField* row : CommandRows(layout)) {
    const bool coded = !row->spec.code.empty();
    if (!coded && !ChangedByKey(*row) && row->spec.kind != EntryKind::kUntouched) continue;
    // A code with the label the "EDITING " line shows; a key with its label as show prints it.
    const std::string name = coded ? RowCode(layout, *row) : FieldKey(layout, *row);
    const std::string label = coded ? Trimmed((layout.named_by_slot ? "" : name) + FieldLabel(*row))
                                    : ScreenLabel(row->pieces);
    table += ".TP 8\n.B " + Roff(name) + "\n" + Roff(label) + ": offset " +
             std::to_string(row->spec.offset) + ", " + std::to_string(WholeWidth(*row)) +
             (WholeWidth(*row) == 1 ? " byte" : " bytes") + "; " +
             Roff(AcceptedValuesText(layout, *row, nullptr)) + ".\n";
  }
  return table;
}

}  // namespace

std::string ManualCodeTable() {
  std::string table;
  for (const RecordLayout* layout : kRecordKinds) table += KindTable(*layout);
  return table;
}

}  // namespace tarnwick
