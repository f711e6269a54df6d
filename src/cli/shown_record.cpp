#include "cli/shown_record.h"

#include "cli/place_fields.h"
#include "gamedata/spec_names.h"
#include "gamedata/value_names.h"
#include "text/glyph_text.h"

namespace tarnwick {

namespace {

// A name and the same without its padding.
struct Name {
  // The name with any padding, for TextForm.
  std::string shown;
  // The name for the JSON and CSV forms.
  std::string plain;
};

Name FromTable(std::string_view name) {
  return {std::string(name), PlainTableName(name)};
}

// Only blanks are cut: a bracketed number at the end of a name read from a file is kept, though
// PlainTableName would drop it from a table's name.
Name FromFile(std::string name) {
  // Copied out before the return moves the name away.
  std::string plain(WithoutTrailingBlanks(name));
  return {std::move(name), std::move(plain)};
}

// An empty table text means the number has no name, so the field gets none rather than a blank
// one.
std::optional<Name> Named(std::string_view name) {
  if (name.empty()) return std::nullopt;
  return FromTable(name);
}

std::optional<Name> FromFile(std::optional<std::string> name) {
  if (!name) return std::nullopt;
  return FromFile(std::move(*name));
}

// A component's name from its specification file; a missing file stops the run, or names
// nothing, as the run asks.
std::optional<Name> SpecName(const SpecKind& kind, std::int16_t number, RunNames& names) {
  if (names.missing_spec == MissingSpec::kNamesNothing) {
    return FromFile(names.components.NameIfPresent(kind, number));
  }
  return FromFile(names.components.Name(kind, number));
}

std::optional<Name> NamedAsCommanded(const RecordLayout& layout, const RecordField& row,
                                     std::int32_t value, std::span<const std::uint8_t> record,
                                     RunNames& names) {
  ComponentNames& components = names.components;
  const auto number = static_cast<std::int16_t>(value);
  switch (row.naming) {
    case Naming::kEngine:
      return FromFile(components.NameIfPresent(kEngineSpec, number));
    case Naming::kBeam:
      return FromFile(components.NameIfPresent(kBeamSpec, number));
    case Naming::kTorpedo:
      return FromFile(components.NameIfPresent(kTorpedoSpec, number));
    case Naming::kHull:
      return SpecName(kHullSpec, number, names);
    case Naming::kShipyardAction:
      return Named(ShipyardActionText(number));
    case Naming::kOwnersListHull:
      if (value == 0) return FromTable("None");
      return FromFile(components.ListHullName(OwnerRace(layout, record), value));
    case Naming::kOwnersListSlot:
      return FromFile(components.ListHullName(OwnerRace(layout, record), row.slot));
    case Naming::kAsShown:
      break;
  }
  return std::nullopt;
}

std::optional<Name> NameOf(const RecordField& row, std::int32_t value, RunNames& names) {
  const auto number = static_cast<std::int16_t>(value);
  if (const SpecKind* component = ShownSpecKind(row.shown))
    return SpecName(*component, number, names);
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
      return number == 0 ? FromTable("Empty") : SpecName(kRaceListHullSpec, number, names);
    default:
      return std::nullopt;
  }
}

}  // namespace

// CsvHeader and ShownFields both ask this, which keeps the columns and the cells in step.
bool ShowsField(const RecordField& row) {
  return row.shown != Shown::kNothing;
}

bool NamesItsValue(const RecordField& row) {
  if (row.naming != Naming::kAsShown) return true;
  switch (row.shown) {
    case Shown::kNothing:
    case Shown::kWord:
    case Shown::kSignedWord:
    case Shown::kLowByte:
    case Shown::kSigned24:
    case Shown::kTemperature:
    case Shown::kText:
    case Shown::kSquareRoot:
    case Shown::kPassword:
      return false;
    default:
      return true;
  }
}

bool IsRaceField(const RecordField& row) {
  return row.shown == Shown::kRaceName;
}

// Drops a closing number in brackets as well as the blanks: "Foo [12] " is trimmed to "Foo [12]",
// where the blank before the bracket is at 3 and the first non-digit after it is the last
// character, so "Foo" is left. "Foo []" has no digits and "Foo [a1]" has a letter, so both stay
// whole.
std::string PlainTableName(std::string_view name) {
  name = WithoutTrailingBlanks(name);
  const std::size_t open = name.rfind(" [");
  if (name.ends_with(']') && open != std::string_view::npos &&
      name.find_first_not_of("0123456789", open + 2) == name.size() - 1 && name.size() - open > 3) {
    name = WithoutTrailingBlanks(name.substr(0, open));
  }
  return std::string(name);
}

std::vector<std::string> ValueNames(const RecordLayout& layout, const RecordField& row,
                                    std::span<const std::uint8_t> record, RunNames& names) {
  std::vector<std::string> found;
  if (!HoldsField(row, record)) return found;
  const std::int32_t number = WholeNumberIn(row, record);
  const std::optional<Name> name = row.naming == Naming::kAsShown
                                       ? NameOf(row, number, names)
                                       : NamedAsCommanded(layout, row, number, record, names);
  if (name) found.push_back(GlyphText(name->plain));
  if (IsRaceField(row)) {
    if (const std::optional<std::string> short_name = names.game.RaceShortName(number)) {
      found.push_back(GlyphText(WithoutTrailingBlanks(*short_name)));
    }
  }
  return found;
}

ShownField RowField(const RecordLayout& layout, const RecordField& row,
                    std::span<const std::uint8_t> record, RunNames& names) {
  ShownField shown;
  shown.key = FieldKey(layout, row);
  shown.slot = row.slot;
  if (!row.spec.code.empty()) {
    shown.code = RowCode(layout, row);
    // As the "EDITING " line shows it: a race list's label names its slot already.
    shown.label = (layout.named_by_slot ? "" : shown.code) + FieldLabel(row);
  } else {
    shown.label = ScreenLabel(row.pieces);
  }
  shown.numeric = !ShowsText(row);
  shown.padded = !shown.numeric && row.spec.kind != EntryKind::kAnyText;
  shown.named = NamesItsValue(row);
  shown.race = IsRaceField(row);
  // A record cut short holds every byte its screen reads, not always the rest.
  shown.present = HoldsField(row, record);
  if (!shown.present) return shown;
  // The whole field, and a value named by the whole of it: a word above 255 names none.
  const std::span<const std::uint8_t> bytes = WholeBytes(row, record);
  shown.value = ValueText(row, bytes);
  shown.number = WholeNumber(row, bytes);
  std::optional<Name> name = row.naming == Naming::kAsShown
                                 ? NameOf(row, shown.number, names)
                                 : NamedAsCommanded(layout, row, shown.number, record, names);
  if (name) {
    shown.name = std::move(name->shown);
    shown.plain_name = std::move(name->plain);
  }
  if (shown.race) shown.short_name = names.game.RaceShortName(shown.number);
  return shown;
}

std::vector<ShownField> ShownFields(const RecordLayout& layout, std::int16_t number,
                                    std::span<const std::uint8_t> record, RunNames& names) {
  std::vector<ShownField> fields;
  for (const RecordField* row : CommandRows(layout)) {
    if (ShowsField(*row)) fields.push_back(RowField(layout, *row, record, names));
  }
  for (ShownField& place : PlaceFields(layout, number, record, names.game)) {
    fields.push_back(std::move(place));
  }
  return fields;
}

}  // namespace tarnwick
