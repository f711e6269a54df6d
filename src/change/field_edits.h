// The edits that write one value into a field of one record, of every record, or of the
// records a command chooses.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "change/change_plan.h"
#include "files/byte_file.h"
#include "records/record_layout.h"
#include "rules/field_value.h"

namespace tarnwick {

inline constexpr std::int16_t kAllRecords = 0;

// A field as a change names it.
struct ChosenField {
  const RecordField& row;
  std::string code;   // as typed ("H05"), or a race list's slot number; the journal's code
  std::string label;  // shown after "EDITING " and the code, and on the progress line
  // A change to every record writes only the records that pass (the amorphous natives);
  // unset, it writes them all.
  OnlyWhere only_where = {};
};

// Whether the "EDITING " line shows the code before the label: for one record named by a
// code, not for every record nor for a race list's slot.
bool EditingShowsCode(const RecordLayout& layout, std::int16_t record_number);

// A row as its description names it, the same from every mode of the command line: by its
// key (a code as RowCode spells it, a race list's slot by its number), with the screen's
// label for a row with a code (FieldLabel), its drawn label for one without (ScreenLabel).
ChosenField DescribedField(const RecordLayout& layout, const RecordField& row);

// The journal's label of the field, as the "EDITING " line shows it: for one record (a change
// that names it alone) the code before the label, where the row has a code and the layout
// shows it; for many records the label alone, as the special menu's change of every planet.
std::string EditingLabel(const RecordLayout& layout, const ChosenField& field, bool one_record);

// The records of the file that lie wholly inside it, from 1: writing past its end would grow
// it with invented records.
std::int32_t LastWholeRecord(ByteFile& file, const RecordLayout& layout);

// The edits that write the value into the field of the file's record (1 or more), or of every
// record wholly inside the file (kAllRecords). on_record, when set, is told each record in
// turn. The file must be open.
std::vector<Edit> FieldEdits(ByteFile& file, const RecordLayout& layout, std::int16_t record_number,
                             const ChosenField& field, const FieldValue& value,
                             const std::function<void(std::int32_t record)>& on_record = {});

}  // namespace tarnwick
