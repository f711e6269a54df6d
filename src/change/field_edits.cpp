#include "change/field_edits.h"

#include "records/field_keys.h"
#include "records/record_place.h"

namespace tarnwick {

std::int32_t LastWholeRecord(ByteFile& file, const RecordLayout& layout) {
  return WholeRecords(layout, file.Size(), FileCount(file, layout));
}

bool EditingShowsCode(const RecordLayout& layout, std::int16_t record_number) {
  return record_number >= 1 && !layout.named_by_slot;
}

ChosenField DescribedField(const RecordLayout& layout, const RecordField& row) {
  return {row, FieldKey(layout, row),
          row.spec.code.empty() ? ScreenLabel(row.pieces) : FieldLabel(row)};
}

std::string EditingLabel(const RecordLayout& layout, const ChosenField& field, bool one_record) {
  const bool code_shown = one_record && !layout.named_by_slot && !field.row.spec.code.empty();
  return (code_shown ? field.code : std::string()) + field.label;
}

std::vector<Edit> FieldEdits(ByteFile& file, const RecordLayout& layout, std::int16_t record_number,
                             const ChosenField& field, const FieldValue& value,
                             const std::function<void(std::int32_t record)>& on_record) {
  const bool all_records = record_number == kAllRecords;
  const std::int32_t first = all_records ? 1 : record_number;
  const std::int32_t last = all_records ? LastWholeRecord(file, layout) : record_number;
  const std::string editing = EditingLabel(layout, field, !all_records);
  std::vector<Edit> edits;
  edits.reserve(static_cast<std::size_t>(std::max(0, last - first + 1)));
  for (std::int32_t record = first; record <= last; ++record) {
    if (on_record) on_record(record);
    edits.push_back({&file, &layout, record, &field.row, field.code, editing, value,
                     all_records ? field.only_where : OnlyWhere{}});
  }
  return edits;
}

}  // namespace tarnwick
