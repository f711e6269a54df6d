#include "entry/change_field.h"

#include <optional>
#include <string>
#include <vector>

#include "change/change_plan.h"
#include "change/turns_in.h"
#include "console/console.h"
#include "entry/read_entry.h"
#include "records/code_range_class.h"
#include "text/dos_colours.h"

namespace tarnwick {

namespace {

// The prompt starts afresh, like any refused entry, until the field's rule takes the value.
std::optional<FieldValue> ReadFieldValue(const RecordField& row, std::string& entry) {
  const FieldSpec& field = row.spec;
  std::optional<FieldValue> value;
  const std::optional<std::string> typed =
      ReadEntry(CodeRangeClass(field.code), field.digits, field.kind, [&](const std::string& text) {
        value = PromptValue(row, text);
        return value.has_value();
      });
  if (!typed) return std::nullopt;
  entry = *typed;
  return value;
}

void ShowEditing(const RecordLayout& layout, std::int16_t record_number, const ChosenField& field) {
  MoveCursor(1, 22);
  ClearToEndOfLine();
  WriteText("EDITING ");
  SetTextColour(dos_colour::kLightRed);
  if (EditingShowsCode(layout, record_number)) WriteText(field.code);
  SetTextColour(dos_colour::kWhite);
  WriteText(field.label);
}

void ShowProgress(const ChosenField& field, std::int32_t record) {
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

// A turn in of a race whose record was changed, on the message line, until a key is pressed.
void ShowTurnIn(const std::string& warning) {
  MoveCursor(1, 22);
  ClearToEndOfLine();
  SetTextColour(dos_colour::kLightRed);
  WriteText(warning);
  SetTextColour(dos_colour::kWhite);
  WaitForKey();
}

}  // namespace

void ChangeField(ByteFile& file, const RecordLayout& layout, std::int16_t record_number,
                 const ChosenField& field) {
  ShowEditing(layout, record_number, field);
  std::string entry;
  const std::optional<FieldValue> value = ReadFieldValue(field.row, entry);
  if (!value) return;

  std::function<void(std::int32_t)> progress;
  if (record_number == kAllRecords) {
    progress = [&field](std::int32_t record) { ShowProgress(field, record); };
  }
  // Journaled, written and flushed: a change the user sees confirmed survives a crash of the
  // machine and can be taken back.
  std::vector<std::string> turns_in;
  MakeChange(FieldEdits(file, layout, record_number, field, *value, progress),
             [&turns_in](const Plan& plan) { turns_in = TurnsInWarnings(plan); });

  ShowNewValue(entry);
  WaitForKey();
  for (const std::string& warning : turns_in) ShowTurnIn(warning);
}

}  // namespace tarnwick
