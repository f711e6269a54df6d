#include "entry/change_field.h"

#include <string>

#include "console/console.h"
#include "entry/code_range_class.h"
#include "entry/field_edits.h"
#include "entry/read_entry.h"
#include "text/dos_colours.h"

namespace tarnwick {

namespace {

constexpr std::int16_t kRaceListRowSize = 40;

// The prompt starts afresh, like any refused entry, until the value fits the field.
std::string ReadFieldEntry(const FieldSpec& field) {
  const RangeClass range_class = CodeRangeClass(field.code);
  for (;;) {
    std::string entry = ReadEntry(range_class, field.digits, field.kind);
    if (entry == "-1" || EntryFitsField(field, entry)) return entry;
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

void ShowProgress(const FieldSpec& field, std::int32_t record) {
  MoveCursor(1, 21);
  SetTextColour(dos_colour::kWhite);
  WriteText("Now changing ");
  WriteText(field.label);
  WriteText(" ");
  WriteNumber(record);
  // A count shorter than the last change's would leave that change's digits behind it.
  ClearToEndOfLine();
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

void ChangeField(std::int16_t record_number, std::int16_t record_size, const FieldSpec& field,
                 const ShowField& show) {
  ShowEditing(record_number, record_size, field);
  const std::string entry = ReadFieldEntry(field);
  if (entry == "-1") return;

  std::function<void(std::int32_t)> progress;
  if (record_number == kAllRecords) {
    progress = [&field](std::int32_t record) { ShowProgress(field, record); };
  }
  // Journaled, written and flushed: a change the user sees confirmed survives a crash of the
  // machine and can be taken back.
  ApplyChange(FieldEdits(record_number, record_size, field, entry, show, progress));

  ShowNewValue(entry);
  ReadEntry(0, 1, 0);
}

}  // namespace tarnwick
