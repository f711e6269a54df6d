#include "editors/record_editor.h"

#include <string>

#include "editors/draw_record.h"
#include "entry/change_field.h"
#include "entry/read_entry.h"
#include "entry/record_position.h"
#include "files/game_files.h"
#include "screens/frame.h"
#include "screens/missing_files.h"

namespace tarnwick {

namespace {

// ChangeField is given the code as it was typed ("H05"), and the label with the slot.
void ChangeChosenField(std::int16_t record_number, const RecordLayout& layout,
                       const RecordField& chosen, std::string_view typed) {
  const std::string label = FieldLabel(chosen);
  ChangeField(
      record_number, layout.record_size, AsTyped(chosen, typed, label),
      [&chosen](std::span<const std::uint8_t> bytes) { return FieldBytesText(chosen, bytes); });
}

}  // namespace

void RunRecordEditor(const RecordEditor& editor, std::int16_t record_number) {
  HostFile.Bind(std::string(editor.file_name));
  std::string code;
  do {
    if (!HostFile.Open()) {
      code = ShowMissingFiles();
      continue;
    }
    HostFile.Seek(RecordPosition(record_number, editor.layout.record_size));
    DrawFrame();
    DrawRecord(editor.layout);
    code = ReadEntry(3, editor.code_keys, editor.code_kind);
    if (const RecordField* chosen = editor.choose_field(editor.layout, code)) {
      ChangeChosenField(record_number, editor.layout, *chosen, code);
    }
    HostFile.Close();
  } while (code != "-1");
}

}  // namespace tarnwick
