#include "change/mirrored_edits.h"

#include <algorithm>

#include "change/field_edits.h"
#include "records/field_keys.h"

namespace tarnwick {

std::vector<Edit> MirroredEdits(std::span<const PlannedRecord> records, const MirrorFile& file) {
  std::vector<Edit> edits;
  if (!file) return edits;
  for (const PlannedRecord& record : records) {
    for (const FieldMirror& mirror : record.layout->mirrors) {
      const RecordField& row = *ChooseCommandField(*record.layout, mirror.key);
      const std::span<const std::uint8_t> before = WholeBytes(row, record.before);
      const std::span<const std::uint8_t> after = WholeBytes(row, record.after);
      if (std::ranges::equal(before, after)) continue;
      ByteFile* copy = file(*mirror.copy);
      if (copy == nullptr || record.record > LastWholeRecord(*copy, *mirror.copy)) continue;
      const ChosenField field =
          DescribedField(*mirror.copy, *ChooseCommandField(*mirror.copy, mirror.copy_key));
      edits.push_back({copy, mirror.copy, record.record, &field.row, field.code,
                       EditingLabel(*mirror.copy, field, true),
                       FieldValue{{after.begin(), after.end()}}});
    }
  }
  return edits;
}

}  // namespace tarnwick
