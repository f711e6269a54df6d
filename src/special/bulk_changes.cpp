#include "special/bulk_changes.h"

#include <array>
#include <string>

#include "records/planet_record.h"

namespace tarnwick {

namespace {

// The native race the game calls amorphous.
constexpr std::uint8_t kAmorphous = 5;

constexpr BulkField kTemperature[] = {{"PT", "Planet Temp", false}};
constexpr BulkField kAmorphousNatives[] = {{"NR", "Amorphous Race  [5]", true}};
constexpr BulkField kSurfaceMinerals[] = {
    {"NS", "Neutronium on Surface", false},
    {"TS", "Tritanium  on Surface", false},
    {"DS", "Duranium   on Surface", false},
    {"MS", "Molybdenum on Surface", false},
};

constexpr std::array<std::span<const BulkField>, 3> kBulkChanges = {kTemperature, kAmorphousNatives,
                                                                    kSurfaceMinerals};

bool NativesAreAmorphous(std::int32_t, std::span<const std::uint8_t> planet) {
  return planet[static_cast<std::size_t>(FindField(kPlanetLayout, "NR")->spec.offset)] ==
         kAmorphous;
}

}  // namespace

std::span<const BulkField> BulkChange(int option) {
  // Option 1 is index 0; at() throws std::out_of_range outside 1 to 3, and option 0 wraps to a
  // huge index.
  return kBulkChanges.at(static_cast<std::size_t>(option - 1));
}

ChosenField BulkChosenField(const BulkField& field) {
  const RecordField& row = *FindField(kPlanetLayout, field.code);
  return {row, std::string(field.code), std::string(field.label),
          field.amorphous_only ? NativesAreAmorphous : OnlyWhere{}};
}

const BulkField* BulkFieldOf(const RecordField& row) {
  for (const std::span<const BulkField> change : kBulkChanges) {
    for (const BulkField& field : change) {
      if (FindField(kPlanetLayout, field.code) == &row) return &field;
    }
  }
  return nullptr;
}

}  // namespace tarnwick
