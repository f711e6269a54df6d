/*
 * Turns one field change into a list of edits, each with its file position, new bytes and the text
 * that describes it. A change to one record first requires that record to be whole; a change to
 * all records covers the whole ones present, up to the layout's count. Nothing is written here:
 * the caller applies the list.
 */
#include "entry/field_edits.h"

#include <limits>

#include "entry/parse_number.h"

namespace tarnwick {

namespace {

// Only the records wholly inside the file are changed: writing past its end would grow it
// with invented records.
std::int32_t LastWholeRecord(ByteFile& file, const RecordLayout& layout) {
  const std::uint32_t size = file.Size();
  const auto prefix = static_cast<std::uint32_t>(layout.prefix);
  // The sizes are unsigned, so without this test a file shorter than the prefix would wrap round
  // to a huge count.
  if (size < prefix) return 0;
  // The division drops a partial record: with a prefix of 2 and records of 85 bytes, a file of 200
  // bytes holds 2.
  const std::uint32_t records = (size - prefix) / static_cast<std::uint32_t>(layout.record_size);
  return records < static_cast<std::uint32_t>(layout.record_count)
             ? static_cast<std::int32_t>(records)
             : layout.record_count;
}

// A record cut short by the end of the file is no record, even where every byte its editor
// shows is there: a change to it stops as the read past its end would.
void RequireWholeRecord(ByteFile& file, const RecordLayout& layout, std::int32_t record) {
  file.ReadAt(RecordPosition(layout, record), static_cast<std::size_t>(layout.record_size));
}

std::vector<std::uint8_t> NewBytes(const RecordField& row, const std::string& entry) {
  if (IsTextKind(row.field.kind)) return TextBytes(row, entry);
  return NumberBytes(row, ParseNumber(entry));
}

}  // namespace

// One byte counts as unsigned, up to 255, and two bytes as signed, up to 32,767; other widths are
// held only to the 32-bit limit.
std::int32_t LargestFieldValue(std::int16_t width) {
  if (width == 1) return 255;
  if (width == 2) return 32'767;
  return std::numeric_limits<std::int32_t>::max();
}

bool EditingShowsCode(const RecordLayout& layout, std::int16_t record_number) {
  return record_number >= 1 && !layout.named_by_slot;
}

bool EntryFitsField(const FieldSpec& field, const std::string& entry) {
  return IsTextKind(field.kind) || ParseNumber(entry) <= LargestFieldValue(field.width);
}

std::vector<FieldEdit> FieldEdits(ByteFile& file, const RecordLayout& layout,
                                  std::int16_t record_number, const ChosenField& field,
                                  const std::string& entry,
                                  const std::function<void(std::int32_t record)>& on_record) {
  const bool all_records = record_number == kAllRecords;
  const std::int32_t first = all_records ? 1 : record_number;
  // With no whole record in the file this is 0, below first, so the list comes out empty.
  const std::int32_t last = all_records ? LastWholeRecord(file, layout) : record_number;
  if (!all_records) RequireWholeRecord(file, layout, record_number);
  const RecordField& row = field.row;
  const std::vector<std::uint8_t> new_bytes = NewBytes(row, entry);
  const std::string editing =
      (EditingShowsCode(layout, record_number) ? field.code : std::string()) + field.label;
  // Holds the row by reference, so the row must outlive the returned edits, as must the file they
  // point to.
  const ShowField show = [&row](std::span<const std::uint8_t> bytes) {
    return FieldBytesText(row, bytes);
  };

  std::vector<FieldEdit> edits;
  edits.reserve(static_cast<std::size_t>(last - first + 1));
  for (std::int32_t record = first; record <= last; ++record) {
    // Reports progress as the edit is built, before the caller can apply it.
    if (on_record) on_record(record);
    FieldEdit edit{&file,
                   record,
                   field.code,
                   editing,
                   RecordPosition(layout, record) + static_cast<std::uint32_t>(row.field.offset),
                   new_bytes,
                   show,
                   {}};
    // The condition travels only with a change to all records; a single chosen record is edited
    // without it.
    if (all_records) edit.only_where = field.only_where;
    edits.push_back(std::move(edit));
  }
  return edits;
}

}  // namespace tarnwick
