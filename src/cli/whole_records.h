// Ships and starbases made and removed as whole records: an empty record, as the host leaves
// one, holds its own number and every other byte 0; its owner 0 tells it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "change/change_plan.h"
#include "files/byte_file.h"
#include "records/record_layout.h"

namespace tarnwick {

// The rows a whole-record change writes: each the journal names by its key or code, so that
// undo finds it again. Together they hold every byte but the record's number.
const std::vector<const RecordField*>& WrittenRows(const RecordLayout& layout);

// The edit that writes the row's field with the bytes, journaled as the change names it: one
// record alone, or one of many (EditingLabel).
Edit RowEdit(ByteFile& file, const RecordLayout& layout, std::int32_t record,
             const RecordField& row, std::vector<std::uint8_t> bytes, bool one_record);

// The edits that leave the record empty: every written row 0.
std::vector<Edit> EmptyingEdits(ByteFile& file, const RecordLayout& layout, std::int32_t record,
                                bool one_record);

}  // namespace tarnwick
