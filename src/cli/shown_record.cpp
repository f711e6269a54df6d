#include "cli/shown_record.h"

#include "gamedata/spec_names.h"
#include "gamedata/value_names.h"

namespace tarnwick {

namespace {

// The label as the screen draws it, less its blanks and its closing "=".
std::string ScreenLabel(const Label& pieces) {
  std::string label;
  for (const LabelPiece& piece : pieces) label += piece.text;
  while (!label.empty() && (label.back() == ' ' || label.back() == '=')) label.pop_back();
  return label;
}

std::optional<std::string> Named(std::string_view name) {
  if (name.empty()) return std::nullopt;
  return std::string(name);
}

std::optional<std::string> NameOf(const RecordField& row, std::span<const std::uint8_t> record) {
  const auto number = static_cast<std::int16_t>(FieldNumber(row, record));
  if (const SpecKind* component = ShownSpecKind(row.shown)) {
    // As on the screen, the file is opened even for 0, which has no record.
    if (number == 0) {
      OpenSpecFile(*component);
      CloseSpecFile();
      return "None";
    }
    return LookUpSpecNameText(*component, number);
  }
  switch (row.shown) {
    case Shown::kRaceName:
      return Named(RaceNameText(number));
    case Shown::kNativeRace:
      return Named(NativeRaceText(number));
    case Shown::kGovernment:
      return Named(GovernmentText(number));
    case Shown::kShipMission:
      return Named(ShipMissionText(number));
    case Shown::kBaseOrder:
      return Named(BaseOrderText(number));
    case Shown::kHappiness:
      return Named(HappinessText(number));
    case Shown::kListHull:
      return number == 0 ? std::string("Empty") : LookUpSpecNameText(kRaceListHullSpec, number);
    default:
      return std::nullopt;
  }
}

}  // namespace

std::vector<ShownField> ShownFields(const RecordLayout& layout,
                                    std::span<const std::uint8_t> record) {
  std::vector<ShownField> fields;
  for (const RecordField& row : layout.fields) {
    if (row.shown == Shown::kNothing) continue;
    ShownField shown;
    shown.slot = row.slot;
    if (!row.field.code.empty()) {
      shown.code = RowCode(layout, row);
      // As the "EDITING " line shows it: a race list's label names its slot already.
      shown.label = (layout.named_by_slot ? "" : shown.code) + FieldLabel(row);
    } else {
      shown.label = ScreenLabel(row.pieces);
    }
    shown.value = FieldValueText(row, record);
    shown.numeric = row.shown != Shown::kText;
    shown.name = NameOf(row, record);
    fields.push_back(std::move(shown));
  }
  return fields;
}

}  // namespace tarnwick
