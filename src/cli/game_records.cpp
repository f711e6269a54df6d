#include "cli/game_records.h"

#include "records/field_keys.h"
#include "records/record_kinds.h"

namespace tarnwick {

std::optional<FieldPlace> GameFieldPlace(std::string_view file, std::int32_t record,
                                         std::string_view code) {
  const RecordLayout* layout = FindRecordFile(file);
  if (layout == nullptr || record < 1 || record > layout->record_count) return std::nullopt;
  const RecordField* row = ChooseCommandField(*layout, code);
  if (row == nullptr) return std::nullopt;
  const std::uint32_t start = RecordPosition(*layout, record);
  return FieldPlace{start + static_cast<std::uint32_t>(row->spec.offset),
                    static_cast<std::size_t>(row->spec.width),
                    static_cast<std::size_t>(WholeWidth(*row)), start + layout->record_size};
}

}  // namespace tarnwick
