#include "cli/change_name.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "records/field_keys.h"
#include "records/record_kinds.h"

namespace tarnwick {

namespace {

bool AllZero(const std::vector<std::uint8_t>& bytes) {
  return std::ranges::all_of(bytes, [](std::uint8_t byte) { return byte == 0; });
}

std::string Told(std::string_view what, std::string_view kind,
                 const std::vector<std::int32_t>& records) {
  if (records.empty()) return "";
  std::string text =
      std::string(what) + " " + std::string(kind) + (records.size() == 1 ? "" : "s") + " ";
  for (std::size_t i = 0; i < records.size(); ++i) {
    text += (i == 0 ? "" : ", ") + std::to_string(records[i]);
  }
  return text;
}

void Join(std::string& text, const std::string& more) {
  if (!more.empty()) text += (text.empty() ? "" : "; ") + more;
}

}  // namespace

std::string MadeAndRemoved(const JournalChange& change) {
  std::string text;
  for (const RecordLayout* layout : kRecordKinds) {
    const RecordField* owner = OwnerRow(*layout);
    if (!layout->empty_without_owner || owner == nullptr) continue;
    const std::string& owner_code = FieldKey(*layout, *owner);
    std::vector<std::int32_t> made;
    std::vector<std::int32_t> removed;
    for (const JournalField& field : change.fields) {
      const RecordLayout* file = FindRecordFile(field.file);
      if (field.code != owner_code || file == nullptr || &RecordKind(*file) != layout) continue;
      if (AllZero(field.old_bytes) && !AllZero(field.new_bytes)) made.push_back(field.record);
      if (!AllZero(field.old_bytes) && AllZero(field.new_bytes)) removed.push_back(field.record);
    }
    Join(text, Told("new", layout->kind, made));
    Join(text, Told("deleted", layout->kind, removed));
  }
  return text;
}

}  // namespace tarnwick
