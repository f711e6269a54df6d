// The loop every record editor runs: open the file, draw the record, read a code, change
// the field it names, close, and again until Esc.
#pragma once

#include <cstdint>
#include <string_view>

#include "editors/record_layout.h"
#include "entry/entry_types.h"

namespace tarnwick {

struct RecordEditor {
  std::string_view file_name;
  const RecordLayout& layout;
  std::int16_t code_keys;  // keys read at the code prompt
  EntryKind code_kind;
  // The row a typed code changes, or null when it names none.
  const RecordField* (*choose_field)(const RecordLayout& layout, std::string_view code);
};

// Shows record 1 to 500 of the editor's file until Esc at the code prompt; a file that
// cannot be opened gives the missing-files screen and ends the editor.
void RunRecordEditor(const RecordEditor& editor, std::int16_t record_number);

}  // namespace tarnwick
