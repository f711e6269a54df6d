#include "rules/accepted_values.h"

#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "records/field_keys.h"
#include "records/planet_record.h"
#include "records/race_list_record.h"
#include "records/record_limits.h"
#include "records/ship_record.h"
#include "records/starbase_record.h"
#include "rules/field_value.h"

namespace tarnwick {

namespace {

constexpr std::int32_t kTemperatureBase = 100;
constexpr std::int32_t kLeastHappiness = -300;
constexpr std::int32_t kMostHappiness = 100;
constexpr std::int32_t kMostWeapons = 20;

enum class Takes { kOwner, kHappiness, kWeapons, kTemperature, kComponent };

struct KeyTakes {
  const RecordLayout* layout;
  std::string_view key;
  Takes takes;
  const SpecKind* component = nullptr;  // for kComponent
  std::string_view components = "";     // what the file holds, for a range without specs
};

constexpr KeyTakes kTakes[] = {
    {&kPlanetLayout, "RA", Takes::kOwner},
    {&kPlanetLayout, "CH", Takes::kHappiness},
    {&kPlanetLayout, "NH", Takes::kHappiness},
    {&kPlanetLayout, "PT", Takes::kTemperature},
    {&kShipLayout, "RA", Takes::kOwner},
    {&kShipLayout, "BE", Takes::kWeapons},
    {&kShipLayout, "TT", Takes::kWeapons},
    {&kShipLayout, "FB", Takes::kWeapons},
    {&kShipLayout, "ET", Takes::kComponent, &kEngineSpec, "engines"},
    {&kShipLayout, "ST", Takes::kComponent, &kHullSpec, "hulls"},
    {&kShipLayout, "BT", Takes::kComponent, &kBeamSpec, "beams"},
    {&kShipLayout, "TY", Takes::kComponent, &kTorpedoSpec, "torpedo systems"},
    {&kStarbaseLayout, "RA", Takes::kOwner},
    {&kStarbaseLayout, "build_engine", Takes::kComponent, &kEngineSpec, "engines"},
    {&kStarbaseLayout, "build_beam", Takes::kComponent, &kBeamSpec, "beams"},
    {&kStarbaseLayout, "build_launcher", Takes::kComponent, &kTorpedoSpec, "torpedo systems"},
    // A race list's slots, whatever their number, name hulls.
    {&kRaceListLayout, "", Takes::kComponent, &kRaceListHullSpec, "hulls"},
};

const KeyTakes* FoundTakes(const RecordLayout& layout, const RecordField& row) {
  const std::string_view key = layout.named_by_slot ? "" : std::string_view(FieldKey(layout, row));
  for (const KeyTakes& entry : kTakes) {
    if (entry.layout == &layout && entry.key == key) return &entry;
  }
  return nullptr;
}

// The same, found once for each row: apply reads every value of every record by its rule.
// The layouts are the program's own, which live as long as it does.
const KeyTakes* TakesOf(const RecordLayout& layout, const RecordField& row) {
  struct Hash {
    std::size_t operator()(const std::pair<const RecordLayout*, const RecordField*>& at) const {
      return std::hash<const void*>{}(at.first) * 31 + std::hash<const void*>{}(at.second);
    }
  };
  static std::unordered_map<std::pair<const RecordLayout*, const RecordField*>, const KeyTakes*,
                            Hash>
      found;
  const auto [takes, fresh] = found.try_emplace({&layout, &row});
  if (fresh) takes->second = FoundTakes(layout, row);
  return takes->second;
}

std::optional<std::int32_t> ComponentCount(const KeyTakes& takes, SpecTables* specs) {
  if (specs == nullptr) return std::nullopt;
  return specs->RecordCount(*takes.component);
}

std::string RangeText(const NumberRange& range) {
  const bool two = range.highest == range.lowest + 1;
  return std::to_string(range.lowest) + (two ? " or " : " to ") + std::to_string(range.highest);
}

}  // namespace

bool TakesRaceLetters(const RecordField& row) {
  return row.spec.kind == EntryKind::kRace;
}

NumberRange AcceptedNumbers(const RecordLayout& layout, const RecordField& row, SpecTables* specs) {
  if (row.spec.kind == EntryKind::kUntouched || row.spec.kind == EntryKind::kPassword ||
      IsTextKind(row.spec.kind)) {
    return {1, 0};
  }
  const std::int32_t largest = LargestFieldValue(static_cast<std::int16_t>(WholeWidth(row)));
  const KeyTakes* takes = TakesOf(layout, row);
  if (takes == nullptr) {
    if (row.spec.kind == EntryKind::kInRange) return {row.spec.lowest, row.spec.highest};
    return {0, largest};
  }
  switch (takes->takes) {
    case Takes::kOwner:
      return {0, kRaceCount};
    case Takes::kHappiness:
      return {kLeastHappiness, kMostHappiness};
    case Takes::kWeapons:
      return {0, kMostWeapons};
    case Takes::kTemperature:
      // 100 minus any word: the word's largest gives the least.
      return {kTemperatureBase - largest, kTemperatureBase + largest + 1};
    case Takes::kComponent:
      return {0, ComponentCount(*takes, specs).value_or(largest)};
  }
  return {0, largest};
}

std::string AcceptedValuesText(const RecordLayout& layout, const RecordField& row,
                               SpecTables* specs) {
  const FieldSpec& field = row.spec;
  const std::string length = "up to " + std::to_string(field.digits) + " characters";
  if (field.kind == EntryKind::kGlyphs) return length + ", none a control code";
  if (IsTextKind(field.kind)) {
    return "up to " + std::to_string(field.digits) + " printable ASCII characters";
  }
  if (field.kind == EntryKind::kUntouched) return "nothing: it is never written";
  if (field.kind == EntryKind::kPassword) {
    return "1 to 10 printable ASCII characters, or none; it shows as set or none";
  }
  const KeyTakes* takes = TakesOf(layout, row);
  if (takes != nullptr && takes->takes == Takes::kComponent && specs == nullptr) {
    return "0 to the " + std::string(takes->components) + " of " +
           std::string(takes->component->file_name);
  }
  std::string text = RangeText(AcceptedNumbers(layout, row, specs));
  if (TakesRaceLetters(row)) text += ", A or B";
  return text;
}

}  // namespace tarnwick
