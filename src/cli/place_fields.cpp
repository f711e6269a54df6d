#include "cli/place_fields.h"

#include <array>
#include <optional>
#include <string>

#include "records/field_keys.h"

namespace tarnwick {

namespace {

constexpr std::array<PlaceKey, 3> kPlanetPlaceKeys = {{
    {"name", "Name", true, false, "planet.nm"},
    {"x", "X", false, false, "xyplan.dat"},
    {"y", "Y", false, false, "xyplan.dat"},
}};
constexpr std::array<PlaceKey, 1> kShipPlaceKeys = {
    {{"at_planet", "At Planet", false, true, "xyplan.dat"}}};

ShownField Field(const PlaceKey& key) {
  ShownField field;
  field.key = std::string(key.key);
  field.label = std::string(key.label);
  field.numeric = !key.text;
  field.padded = key.text;
  field.named = key.named;
  field.present = false;
  return field;
}

void SetNumber(ShownField& field, std::int32_t number) {
  field.number = number;
  field.value = std::to_string(number);
  field.present = true;
}

std::vector<ShownField> PlanetFields(std::int16_t number, GameNames& names) {
  std::vector<ShownField> fields;
  for (const PlaceKey& key : kPlanetPlaceKeys) fields.push_back(Field(key));
  if (std::optional<std::string> name = names.PlanetName(number)) {
    fields[0].value = std::move(*name);
    fields[0].present = true;
  }
  if (const std::optional<PlanetPlace> place = names.PlanetPlaceOf(number)) {
    SetNumber(fields[1], place->x);
    SetNumber(fields[2], place->y);
  }
  return fields;
}

std::vector<ShownField> ShipFields(const RecordLayout& layout, std::span<const std::uint8_t> record,
                                   GameNames& names) {
  ShownField at_planet = Field(kShipPlaceKeys[0]);
  const RecordField& x = *FindKeyField(layout, "x");
  const RecordField& y = *FindKeyField(layout, "y");
  const std::optional<std::int32_t> planet =
      names.PlanetAt({WholeNumberIn(x, record), WholeNumberIn(y, record)});
  if (planet) {
    SetNumber(at_planet, *planet);
    at_planet.name = names.PlanetName(*planet);
    at_planet.plain_name = at_planet.name;
    if (at_planet.plain_name) {
      at_planet.plain_name = std::string(WithoutTrailingBlanks(*at_planet.plain_name));
    }
  }
  return {at_planet};
}

}  // namespace

std::span<const PlaceKey> PlaceKeys(const RecordLayout& layout) {
  switch (layout.places) {
    case Places::kOwnNames:
      return kPlanetPlaceKeys;
    case Places::kPlanetAtPlace:
      return kShipPlaceKeys;
    case Places::kNone:
      break;
  }
  return {};
}

std::vector<ShownField> PlaceFields(const RecordLayout& layout, std::int16_t number,
                                    std::span<const std::uint8_t> record, GameNames& names) {
  switch (layout.places) {
    case Places::kOwnNames:
      return PlanetFields(number, names);
    case Places::kPlanetAtPlace:
      return ShipFields(layout, record, names);
    case Places::kNone:
      break;
  }
  return {};
}

}  // namespace tarnwick
