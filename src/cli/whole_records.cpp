#include "cli/whole_records.h"

#include <utility>

#include "change/field_edits.h"
#include "records/field_keys.h"

namespace tarnwick {

std::vector<const RecordField*> WrittenRows(const RecordLayout& layout) {
  std::vector<const RecordField*> rows;
  for (const RecordField* row : CommandRows(layout)) {
    if (row->spec.width > 0 && ChooseCommandField(layout, FieldKey(layout, *row)) == row) {
      rows.push_back(row);
    }
  }
  return rows;
}

Edit RowEdit(ByteFile& file, const RecordLayout& layout, std::int32_t record,
             const RecordField& row, std::vector<std::uint8_t> bytes, bool one_record) {
  ChosenField field = DescribedField(layout, row);
  std::string label = EditingLabel(layout, field, one_record);
  return {&file,
          &layout,
          record,
          &row,
          std::move(field.code),
          std::move(label),
          FieldValue{std::move(bytes)}};
}

std::vector<Edit> EmptyingEdits(ByteFile& file, const RecordLayout& layout, std::int32_t record,
                                bool one_record) {
  std::vector<Edit> edits;
  for (const RecordField* row : WrittenRows(layout)) {
    edits.push_back(RowEdit(file, layout, record, *row,
                            std::vector<std::uint8_t>(static_cast<std::size_t>(WholeWidth(*row))),
                            one_record));
  }
  return edits;
}

}  // namespace tarnwick
