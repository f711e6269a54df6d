#include "entry/field_edits.h"

#include <limits>

#include "entry/parse_number.h"
#include "entry/record_position.h"
#include "files/game_files.h"

namespace tarnwick {

namespace {

constexpr std::int16_t kRaceListRowSize = 40;
constexpr std::int16_t kLastRecord = 500;
constexpr std::int16_t kNativeRaceOffset = 79;
constexpr std::uint8_t kAmorphous = 5;

bool IsTextField(const FieldSpec& field) {
  return field.kind >= 7;
}

// The game's words are signed, so a larger one would read back in its host as a negative
// amount.
std::int32_t LargestValue(std::int16_t width) {
  if (width == 1) return 255;
  if (width == 2) return 32'767;
  return std::numeric_limits<std::int32_t>::max();
}

// Only the records wholly inside the file are changed: writing past its end would grow it
// with invented records.
std::int32_t LastWholeRecord(std::int16_t record_size) {
  const std::uint32_t size = HostFile.Size();
  if (size < 2) return 0;
  const std::uint32_t records = (size - 2) / static_cast<std::uint32_t>(record_size);
  return records < kLastRecord ? static_cast<std::int32_t>(records) : kLastRecord;
}

// A record cut short by the end of the file is no record, even where every byte its editor
// shows is there: a change to it stops as the read past its end would.
void RequireWholeRecord(std::int32_t record, std::int16_t record_size) {
  // The race lists have no prefix, so a row begins 2 bytes before RecordPosition's place.
  const std::uint32_t start =
      RecordPosition(record, record_size) - (record_size == kRaceListRowSize ? 2 : 0);
  HostFile.ReadAt(start, static_cast<std::size_t>(record_size));
}

std::vector<std::uint8_t> NumberBytes(std::int32_t value, std::int16_t width) {
  const auto bits = static_cast<std::uint32_t>(value);
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < width; ++i) bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  return bytes;
}

// A text shorter than the field (Enter pressed early) is filled with blanks.
std::vector<std::uint8_t> TextBytes(const std::string& entry, std::int16_t digits) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < static_cast<std::size_t>(digits); ++i) {
    bytes.push_back(i < entry.size() ? static_cast<std::uint8_t>(entry[i]) : ' ');
  }
  return bytes;
}

std::vector<std::uint8_t> NewBytes(const FieldSpec& field, const std::string& entry) {
  if (IsTextField(field)) return TextBytes(entry, field.digits);
  std::int32_t value = ParseNumber(entry);
  // The planet temperature is stored as 100 minus the temperature typed.
  if (field.code == "PT") value = 100 - value;
  return NumberBytes(value, field.width);
}

// What the "EDITING " line shows after "EDITING ": the code only for one record of a host file.
std::string EditingText(std::int16_t record_number, std::int16_t record_size,
                        const FieldSpec& field) {
  std::string text;
  if (record_number >= 1 && record_size != kRaceListRowSize) text = field.code;
  return text + std::string(field.label);
}

// The code a change names its field by: a race list's slot by its number, since one code
// stands for all twenty slots.
std::string JournalCode(std::int16_t record_size, const FieldSpec& field) {
  if (record_size == kRaceListRowSize) return std::to_string((field.offset + 4) / 2);
  return std::string(field.code);
}

}  // namespace

bool EntryFitsField(const FieldSpec& field, const std::string& entry) {
  return IsTextField(field) || ParseNumber(entry) <= LargestValue(field.width);
}

std::vector<FieldEdit> FieldEdits(std::int16_t record_number, std::int16_t record_size,
                                  const FieldSpec& field, const std::string& entry,
                                  const ShowField& show,
                                  const std::function<void(std::int32_t record)>& on_record) {
  const bool all_records = record_number == kAllRecords;
  const std::int32_t first = all_records ? 1 : record_number;
  const std::int32_t last = all_records ? LastWholeRecord(record_size) : record_number;
  if (!all_records) RequireWholeRecord(record_number, record_size);
  const std::vector<std::uint8_t> new_bytes = NewBytes(field, entry);
  const std::string editing = EditingText(record_number, record_size, field);

  std::vector<FieldEdit> edits;
  edits.reserve(static_cast<std::size_t>(last - first + 1));
  for (std::int32_t record = first; record <= last; ++record) {
    if (on_record) on_record(record);
    FieldEdit edit{&HostFile,
                   record,
                   JournalCode(record_size, field),
                   editing,
                   RecordPosition(record, record_size) + field.offset,
                   new_bytes,
                   show,
                   {}};
    if (all_records && field.offset == kNativeRaceOffset) {
      edit.only_where = [](std::span<const std::uint8_t> old) { return old[0] == kAmorphous; };
    }
    edits.push_back(std::move(edit));
  }
  return edits;
}

}  // namespace tarnwick
