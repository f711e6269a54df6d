#include "entry/change_field.h"

#include <limits>
#include <string>

#include "console/console.h"
#include "console/dos_colours.h"
#include "entry/code_range_class.h"
#include "entry/parse_number.h"
#include "entry/read_entry.h"
#include "entry/read_host_byte.h"
#include "entry/record_position.h"
#include "files/game_files.h"

namespace tarnwick {

namespace {

constexpr std::int16_t kAllRecords = 0;
constexpr std::int16_t kRaceListRowSize = 40;
constexpr std::int16_t kLastRecord = 500;
constexpr std::int16_t kNativeRaceOffset = 79;
constexpr std::uint8_t kAmorphous = 5;

bool IsTextField(const FieldSpec& field) {
  return field.kind >= 7;
}

// In all-records mode only the records wholly inside the file are changed: writing past its
// end would grow it with invented records.
std::int32_t LastWholeRecord(std::int16_t record_size) {
  const std::uint32_t size = HostFile.Size();
  if (size < 2) return 0;
  const std::uint32_t records = (size - 2) / static_cast<std::uint32_t>(record_size);
  return records < kLastRecord ? static_cast<std::int32_t>(records) : kLastRecord;
}

// The largest number a numeric field holds. The game's words are signed, so a larger one
// would read back in its host as a negative amount.
std::int32_t LargestValue(std::int16_t width) {
  if (width == 1) return 255;
  if (width == 2) return 32'767;
  return std::numeric_limits<std::int32_t>::max();
}

// The prompt starts afresh, like any refused entry, until the value fits the field.
std::string ReadFieldEntry(const FieldSpec& field) {
  const RangeClass range_class = CodeRangeClass(field.code);
  for (;;) {
    std::string entry = ReadEntry(range_class, field.digits, field.kind);
    if (entry == "-1" || IsTextField(field) || ParseNumber(entry) <= LargestValue(field.width)) {
      return entry;
    }
  }
}

void WriteNumberField(std::int32_t value, std::int16_t width) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < width; ++i) HostFile.WriteByte(static_cast<std::uint8_t>(bits >> (8 * i)));
}

// A text shorter than the field (Enter pressed early) is filled with blanks.
void WriteTextField(const std::string& entry, std::int16_t digits) {
  for (std::size_t i = 0; i < static_cast<std::size_t>(digits); ++i) {
    HostFile.WriteByte(i < entry.size() ? static_cast<std::uint8_t>(entry[i]) : ' ');
  }
}

void ShowEditing(std::int16_t record_number, std::int16_t record_size, const FieldSpec& field) {
  MoveCursor(1, 22);
  ClearToEndOfLine();
  WriteText("EDITING ");
  SetTextColour(dos_colour::kLightRed);
  if (record_number >= 1 && record_size != kRaceListRowSize) WriteText(field.code);
  SetTextColour(dos_colour::kWhite);
  WriteText(field.label);
}

void ShowNewValue(const std::string& entry) {
  MoveCursor(1, 22);
  ClearToEndOfLine();
  SetTextColour(dos_colour::kGreen);
  WriteText("NEW VALUE ");
  SetTextColour(dos_colour::kLightGreen);
  WriteText(entry);
  SetTextColour(dos_colour::kWhite);
}

}  // namespace

void ChangeField(std::int16_t record_number, std::int16_t record_size, const FieldSpec& field) {
  ShowEditing(record_number, record_size, field);
  const std::string entry = ReadFieldEntry(field);
  if (entry == "-1") return;

  const bool text_field = IsTextField(field);
  std::int32_t value = text_field ? 0 : ParseNumber(entry);
  if (field.code == "PT") value = 100 - value;

  const bool all_records = record_number == kAllRecords;
  const std::int32_t first = all_records ? 1 : record_number;
  const std::int32_t last = all_records ? LastWholeRecord(record_size) : record_number;
  for (std::int32_t record = first; record <= last; ++record) {
    if (all_records) {
      MoveCursor(1, 21);
      SetTextColour(dos_colour::kWhite);
      WriteText("Now changing ");
      WriteText(field.label);
      WriteText(" ");
      WriteNumber(record);
      // A count shorter than the last change's would leave that change's digits behind it.
      ClearToEndOfLine();
    }
    const std::uint32_t position = RecordPosition(record, record_size) + field.offset;
    HostFile.Seek(position);
    if (text_field) {
      WriteTextField(entry, field.digits);
      continue;
    }
    if (all_records && field.offset == kNativeRaceOffset) {
      if (ReadHostByte() != kAmorphous) continue;
      HostFile.Seek(position);
    }
    WriteNumberField(value, field.width);
  }
  // A change the user sees confirmed must survive a crash of the machine.
  HostFile.Sync();

  ShowNewValue(entry);
  ReadEntry(0, 1, 0);
}

}  // namespace tarnwick
