#pragma once

#include <cstdint>

#include "change/field_edits.h"
#include "files/byte_file.h"
#include "records/record_layout.h"

namespace tarnwick {

// Asks for a field's new value and writes it into one record of the file (record number 1
// or more) or into every record (kAllRecords), journaled, then shows "NEW VALUE " and waits
// for a key; then each turn file in of a race whose record it changed, on the same line, with a
// key for each. The file must be open; it is left open.
void ChangeField(ByteFile& file, const RecordLayout& layout, std::int16_t record_number,
                 const ChosenField& field);

}  // namespace tarnwick
