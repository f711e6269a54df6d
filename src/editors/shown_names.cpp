#include "editors/shown_names.h"

#include <span>

#include "console/console.h"
#include "gamedata/spec_names.h"
#include "gamedata/value_names.h"

namespace tarnwick {

namespace {

// Every group's colour is set in turn whatever the value, so a name is written in its
// group's colour and the last group's colour is left set, even for a value that printed
// nothing.
void ShowName(NamedValue value_names, std::int16_t value) {
  const std::span<const NameRow> rows = NameRows(value_names);
  if (const NameRow* row = FindName(rows, value)) {
    if (row->colour != kCallerColour) SetTextColour(row->colour);
    WriteText(row->text);
  }
  if (rows.back().colour != kCallerColour) SetTextColour(rows.back().colour);
}

}  // namespace

void ShowRaceName(std::int16_t value) {
  ShowName(NamedValue::kRace, value);
}
void ShowNativeRace(std::int16_t value) {
  ShowName(NamedValue::kNativeRace, value);
}
void ShowGovernment(std::int16_t value) {
  ShowName(NamedValue::kGovernment, value);
}
void ShowHappiness(std::int16_t value) {
  ShowName(NamedValue::kHappiness, value);
}
void ShowShipMission(std::int16_t value) {
  ShowName(NamedValue::kShipMission, value);
}
void ShowBaseOrder(std::int16_t value) {
  ShowName(NamedValue::kBaseOrder, value);
}

void ShowSpecName(const SpecKind& kind, std::int16_t number) {
  WriteText(SpecNameText(kind, number));
}

}  // namespace tarnwick
