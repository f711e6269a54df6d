#include "change/mirrored_edits.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "change/field_edits.h"
#include "records/field_keys.h"

namespace tarnwick {

namespace {

// A mirror as a change of many records writes it: its row, its copy's file and field, and the
// records wholly inside that file, each found once for all the records.
struct MirrorTarget {
  const RecordField* row;
  ByteFile* copy;
  std::optional<ChosenField> field;  // none where the game has no copy
  std::string label;
  std::int32_t last_whole = 0;
};

MirrorTarget TargetOf(const RecordLayout& layout, const FieldMirror& mirror,
                      const MirrorFile& file) {
  MirrorTarget target{ChooseCommandField(layout, mirror.key), file(*mirror.copy), std::nullopt, {}};
  if (target.copy == nullptr) return target;
  target.field.emplace(
      DescribedField(*mirror.copy, *ChooseCommandField(*mirror.copy, mirror.copy_key)));
  target.label = EditingLabel(*mirror.copy, *target.field, true);
  target.last_whole = LastWholeRecord(*target.copy, *mirror.copy);
  return target;
}

}  // namespace

std::vector<Edit> MirroredEdits(std::span<const PlannedRecord> records, const MirrorFile& file) {
  std::vector<Edit> edits;
  if (!file) return edits;
  std::map<const FieldMirror*, MirrorTarget> targets;
  for (const PlannedRecord& record : records) {
    for (const FieldMirror& mirror : record.layout->mirrors) {
      auto known = targets.find(&mirror);
      const RecordField& row = known != targets.end()
                                   ? *known->second.row
                                   : *ChooseCommandField(*record.layout, mirror.key);
      const std::span<const std::uint8_t> before = WholeBytes(row, record.before);
      const std::span<const std::uint8_t> after = WholeBytes(row, record.after);
      if (std::ranges::equal(before, after)) continue;
      if (known == targets.end()) {
        known = targets.emplace(&mirror, TargetOf(*record.layout, mirror, file)).first;
      }
      const MirrorTarget& target = known->second;
      if (!target.field || record.record > target.last_whole) continue;
      edits.push_back({target.copy, mirror.copy, record.record, &target.field->row,
                       target.field->code, target.label, FieldValue{{after.begin(), after.end()}}});
    }
  }
  return edits;
}

}  // namespace tarnwick
