#include "cli/shown_record.h"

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

std::string SnakeCase(std::string_view label) {
  std::string key;
  for (const char c : label) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (c >= 'A' && c <= 'Z') {
      key += static_cast<char>(c - 'A' + 'a');
    } else if (letter) {
      key += c;
    } else if (!key.empty() && key.back() != '_') {
      key += '_';
    }
  }
  while (!key.empty() && key.back() == '_') key.pop_back();
  return key;
}

// A name and the same without its padding.
struct Name {
  std::string shown;
  std::string plain;
};

Name FromTable(std::string_view name) {
  return {std::string(name), PlainTableName(name)};
}

Name FromFile(std::string name) {
  std::string plain(WithoutTrailingBlanks(name));
  return {std::move(name), std::move(plain)};
}

std::optional<Name> Named(std::string_view name) {
  if (name.empty()) return std::nullopt;
  return FromTable(name);
}

std::optional<Name> NameOf(const RecordField& row, std::int32_t value, ComponentNames& components) {
  const auto number = static_cast<std::int16_t>(value);
  if (const SpecKind* component = ShownSpecKind(row.shown)) {
    return FromFile(components.Name(*component, number));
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
      return number == 0 ? FromTable("Empty")
                         : FromFile(components.Name(kRaceListHullSpec, number));
    default:
      return std::nullopt;
  }
}

}  // namespace

std::string ComponentNames::Name(const SpecKind& kind, std::int16_t number) {
  const auto key = std::make_pair(&kind, number);
  if (const auto known = names_.find(key); known != names_.end()) return known->second;
  std::string name;
  // As on the screen, the file is opened even for 0, which has no record.
  if (number == 0) {
    OpenSpecFile(kind);
    CloseSpecFile();
    name = "None";
  } else {
    name = LookUpSpecNameText(kind, number);
  }
  names_.emplace(key, name);
  return name;
}

bool ShowsField(const RecordField& row) {
  return row.shown != Shown::kNothing;
}

bool NamesItsValue(const RecordField& row) {
  switch (row.shown) {
    case Shown::kNothing:
    case Shown::kWord:
    case Shown::kSignedWord:
    case Shown::kLowByte:
    case Shown::kSigned24:
    case Shown::kTemperature:
    case Shown::kText:
      return false;
    default:
      return true;
  }
}

std::string FieldKey(const RecordLayout& layout, const RecordField& row) {
  return row.field.code.empty() ? SnakeCase(ScreenLabel(row.pieces)) : RowCode(layout, row);
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::string PlainTableName(std::string_view name) {
  name = WithoutTrailingBlanks(name);
  const std::size_t open = name.rfind(" [");
  if (name.ends_with(']') && open != std::string_view::npos &&
      name.find_first_not_of("0123456789", open + 2) == name.size() - 1 && name.size() - open > 3) {
    name = WithoutTrailingBlanks(name.substr(0, open));
  }
  return std::string(name);
}

std::vector<ShownField> ShownFields(const RecordLayout& layout,
                                    std::span<const std::uint8_t> record,
                                    ComponentNames& components) {
  std::vector<ShownField> fields;
  for (const RecordField& row : layout.fields) {
    if (!ShowsField(row)) continue;
    ShownField shown;
    shown.key = FieldKey(layout, row);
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
    shown.number = FieldNumber(row, record);
    shown.named = NamesItsValue(row);
    if (std::optional<Name> name = NameOf(row, shown.number, components)) {
      shown.name = std::move(name->shown);
      shown.plain_name = std::move(name->plain);
    }
    fields.push_back(std::move(shown));
  }
  return fields;
}

}  // namespace tarnwick
