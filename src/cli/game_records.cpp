#include "cli/game_records.h"

#include <array>
#include <string>

#include "editors/planet_editor.h"
#include "editors/race_ship_list_editor.h"
#include "editors/ship_editor.h"
#include "editors/starbase_editor.h"
#include "entry/record_position.h"
#include "files/file_names.h"

namespace tarnwick {

namespace {

struct RecordKind {
  std::string_view word;
  const RecordEditor& editor;
};

const std::array<RecordKind, 3> kRecordKinds = {{
    {"planet", kPlanetEditor},
    {"ship", kShipEditor},
    {"starbase", kStarbaseEditor},
}};

// A slot number as a race list's journal lines give it: 1 to 20, no leading zero.
std::optional<int> SlotOf(std::string_view code) {
  if (code.empty() || code.size() > 2 || code[0] == '0') return std::nullopt;
  int slot = 0;
  for (const char c : code) {
    if (c < '0' || c > '9') return std::nullopt;
    slot = slot * 10 + (c - '0');
  }
  if (slot > 20) return std::nullopt;
  return slot;
}

}  // namespace

const RecordEditor* FindRecordKind(std::string_view word) {
  for (const RecordKind& kind : kRecordKinds) {
    if (kind.word == word) return &kind.editor;
  }
  return nullptr;
}

std::optional<FieldPlace> GameFieldPlace(std::string_view file, std::int32_t record,
                                         std::string_view code) {
  if (SameIgnoringCase(file, kRaceListFile)) {
    const std::optional<int> slot = SlotOf(code);
    if (!slot || record < 1 || record > 11) return std::nullopt;
    return FieldPlace{static_cast<std::uint32_t>((record - 1) * kRaceListSize + 2 * (*slot - 1)), 2,
                      static_cast<std::uint32_t>(record * kRaceListSize)};
  }
  for (const RecordKind& kind : kRecordKinds) {
    const RecordEditor& editor = kind.editor;
    if (!SameIgnoringCase(file, editor.file_name)) continue;
    if (record < 1 || record > 500) return std::nullopt;
    const RecordField* row = editor.choose_field(editor.layout, code);
    if (row == nullptr) return std::nullopt;
    const FieldSpec& field = row->field;
    const std::uint32_t start = RecordPosition(record, editor.layout.record_size);
    return FieldPlace{start + field.offset, static_cast<std::size_t>(field.width),
                      start + editor.layout.record_size};
  }
  return std::nullopt;
}

}  // namespace tarnwick
