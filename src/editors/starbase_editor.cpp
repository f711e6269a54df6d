#include "editors/starbase_editor.h"

#include <string_view>

#include "editors/record_editor.h"
#include "editors/starbase_layout.h"
#include "entry/parse_number.h"

namespace tarnwick {

namespace {

// The key's digit value, or -1.
int DigitValue(char key) {
  return ParseNumber(std::string_view(&key, 1));
}

// The slot a storage code names: its second key when that is a digit, then times ten plus
// its third key when the code has three keys and the third is a digit; 0 otherwise. So
// "H05" names slot 5, and so does "HT5".
int StorageSlotNumber(std::string_view code) {
  int slot = 0;
  if (code.size() >= 2 && DigitValue(code[1]) != -1) slot = DigitValue(code[1]);
  if (code.size() == 3 && DigitValue(code[2]) != -1) slot = 10 * slot + DigitValue(code[2]);
  return slot;
}

// A whole two-letter code first; then a storage letter with the slot its code names.
const RecordField* ChooseStarbaseField(const RecordLayout& layout, std::string_view code) {
  if (const RecordField* field = FindField(layout, code)) return field;
  if (code.empty()) return nullptr;
  return FindSlotField(layout, code[0], StorageSlotNumber(code));
}

}  // namespace

const RecordEditor kStarbaseEditor = {"bdata.hst", kStarbaseLayout, 3, 8, ChooseStarbaseField};

void EditStarbase(std::int16_t record_number) {
  RunRecordEditor(kStarbaseEditor, record_number);
}

}  // namespace tarnwick
