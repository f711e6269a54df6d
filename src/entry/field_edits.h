// What an accepted entry writes into a field: the edits of one change, for the journal.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "files/byte_file.h"
#include "journal/apply_change.h"
#include "records/record_layout.h"

namespace tarnwick {

inline constexpr std::int16_t kAllRecords = 0;

// Which records of a change to every record are written, by their old bytes.
using OnlyWhere = std::function<bool(std::span<const std::uint8_t> old_bytes)>;

// A field as a change names it.
struct ChosenField {
  const RecordField& row;
  std::string code;   // as typed ("H05"), or a race list's slot number; the journal's code
  std::string label;  // shown after "EDITING " and the code, and on the progress line
  // A change to every record writes only the records whose old bytes pass (the amorphous
  // natives); unset, it writes them all.
  OnlyWhere only_where = {};
};

// Whether the "EDITING " line shows the code before the label: for one record named by a
// code, not for every record nor for a race list's slot.
bool EditingShowsCode(const RecordLayout& layout, std::int16_t record_number);

// The largest number a field of this width holds: the game's words are signed, so a larger
// one would read back in its host as a negative amount.
std::int32_t LargestFieldValue(std::int16_t width);

// Whether an entry the prompt took also fits the field: a number larger than the field's
// width holds (a signed word for two bytes) is refused like any entry out of range.
bool EntryFitsField(const FieldSpec& field, const std::string& entry);

// The edits that write entry into the field of the file's record (1 or more), or of every
// record wholly inside the file (kAllRecords). One record cut short by the end of the file
// stops with RunTimeError 100. on_record, when set, is told each record in turn. The file
// must be open.
std::vector<FieldEdit> FieldEdits(ByteFile& file, const RecordLayout& layout,
                                  std::int16_t record_number, const ChosenField& field,
                                  const std::string& entry,
                                  const std::function<void(std::int32_t record)>& on_record = {});

}  // namespace tarnwick
