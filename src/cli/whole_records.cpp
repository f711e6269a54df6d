#include "cli/whole_records.h"

#include <map>
#include <utility>

#include "change/field_edits.h"
#include "records/field_keys.h"

namespace tarnwick {

const std::vector<const RecordField*>& WrittenRows(const RecordLayout& layout) {
  // Found once for each layout: a change of a fleet writes them in every record. The layouts
  // are the program's own, which live as long as it does.
  static std::map<const RecordLayout*, std::vector<const RecordField*>> found;
  const auto [rows, fresh] = found.try_emplace(&layout);
  if (fresh) {
    for (const RecordField* row : CommandRows(layout)) {
      if (row->spec.width > 0 && ChooseCommandField(layout, FieldKey(layout, *row)) == row) {
        rows->second.push_back(row);
      }
    }
  }
  return rows->second;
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
  // Each layout's edits made once, for the first record, and copied for the others: a delete
  // of a fleet empties every row of hundreds of records.
  static std::map<std::pair<const RecordLayout*, bool>, std::vector<Edit>> made;
  const auto [known, fresh] = made.try_emplace({&layout, one_record});
  if (fresh) {
    for (const RecordField* row : WrittenRows(layout)) {
      Edit edit = RowEdit(file, layout, record, *row,
                          std::vector<std::uint8_t>(static_cast<std::size_t>(WholeWidth(*row))),
                          one_record);
      edit.file = nullptr;  // each record's own, as its number
      known->second.push_back(std::move(edit));
    }
  }
  std::vector<Edit> edits = known->second;
  for (Edit& edit : edits) {
    edit.file = &file;
    edit.record = record;
  }
  return edits;
}

}  // namespace tarnwick
