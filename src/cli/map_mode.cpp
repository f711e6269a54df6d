#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/command_modes.h"
#include "cli/exit_status.h"
#include "cli/field_selection.h"
#include "cli/missing_file.h"
#include "cli/shown_record.h"
#include "cli/signals_held.h"
#include "files/byte_file.h"
#include "files/report_file.h"
#include "files/standard_output.h"
#include "formats/galaxy_map.h"
#include "gamedata/game_names.h"
#include "gamedata/value_names.h"
#include "records/field_keys.h"
#include "records/planet_record.h"
#include "records/ship_record.h"
#include "records/starbase_record.h"
#include "text/glyph_text.h"

namespace tarnwick {

namespace {

// A host file's records as far as the file holds them: a record counts where the file holds
// every byte its screen reads, as show has it.
class HeldRecords {
 public:
  explicit HeldRecords(const RecordLayout& layout) : layout_(layout) {
    ByteFile file;
    file.Bind(std::string(layout.file_name));
    if (!file.OpenForReading()) {
      throw GameFileMissingHere(std::string(layout.file_name) + " is missing");
    }
    bytes_ = file.ReadAt(0, file.Size());
    file.Close();
  }

  // Record number's bytes; empty past the file's end.
  std::span<const std::uint8_t> Record(std::int32_t number) const {
    const std::size_t start = RecordPosition(layout_, number);
    if (start + static_cast<std::size_t>(layout_.bytes_read) > bytes_.size()) return {};
    const std::span<const std::uint8_t> rest = std::span(bytes_).subspan(start);
    return rest.first(std::min<std::size_t>(rest.size(), layout_.record_size));
  }

 private:
  const RecordLayout& layout_;
  std::vector<std::uint8_t> bytes_;
};

// The field's whole number, or nullopt where the record is too short for it.
std::optional<std::int32_t> FieldNumber(const RecordLayout& layout, std::string_view key,
                                        std::span<const std::uint8_t> record) {
  const RecordField& row = *ChooseCommandField(layout, key);
  if (record.size() < static_cast<std::size_t>(row.spec.offset + WholeWidth(row))) {
    return std::nullopt;
  }
  return WholeNumberIn(row, record);
}

std::string NameText(std::string_view stored) {
  return GlyphText(WithoutTrailingBlanks(stored));
}

// Each planet xyplan.dat places; says on standard error how many it leaves without one.
std::vector<MapPlanet> Planets(GameNames& names) {
  const HeldRecords planets(kPlanetLayout);
  const HeldRecords bases(kStarbaseLayout);
  std::vector<MapPlanet> drawn;
  for (std::int32_t number = 1; number <= kRecordCount; ++number) {
    const std::optional<PlanetPlace> place = names.PlanetPlaceOf(number);
    if (!place) continue;
    const std::optional<std::string> name = names.PlanetName(number);
    drawn.push_back({number, *place,
                     FieldNumber(kPlanetLayout, "RA", planets.Record(number)).value_or(0),
                     name ? std::optional(NameText(*name)) : std::nullopt,
                     FieldNumber(kStarbaseLayout, "RA", bases.Record(number)).value_or(0) != 0});
  }
  if (drawn.size() < static_cast<std::size_t>(kRecordCount)) {
    PrintError("tarnwick: xyplan.dat places " + std::to_string(drawn.size()) + " of " +
               std::to_string(kRecordCount) + " planets; the others are left off the map\n");
  }
  return drawn;
}

// Each ship with an owner and a place that meets every condition.
std::vector<MapShip> Ships(const std::vector<FieldCondition>& conditions, GameNames& names) {
  const HeldRecords ships(kShipLayout);
  std::vector<MapShip> drawn;
  for (std::int32_t number = 1; number <= kShipLayout.record_count; ++number) {
    const std::span<const std::uint8_t> record = ships.Record(number);
    const std::optional<std::int32_t> owner = FieldNumber(kShipLayout, "RA", record);
    const std::optional<std::int32_t> x = FieldNumber(kShipLayout, "x", record);
    const std::optional<std::int32_t> y = FieldNumber(kShipLayout, "y", record);
    if (!owner || *owner == 0 || !x || !y) continue;
    if (!MeetsAll(conditions, kShipLayout, static_cast<std::int16_t>(number), record, names)) {
      continue;
    }
    MapShip ship{number, {*x, *y}, *owner, {}, std::nullopt};
    const RecordField& name = *ChooseCommandField(kShipLayout, "name");
    if (record.size() >= static_cast<std::size_t>(name.spec.offset + name.spec.width)) {
      ship.name = NameText(ValueText(name, WholeBytes(name, record)));
    }
    const std::int32_t dx = FieldNumber(kShipLayout, "waypoint_dx", record).value_or(0);
    const std::int32_t dy = FieldNumber(kShipLayout, "waypoint_dy", record).value_or(0);
    if (dx != 0 || dy != 0) ship.waypoint = PlanetPlace{*x + dx, *y + dy};
    drawn.push_back(std::move(ship));
  }
  return drawn;
}

// race.nm's short names; the game's own names of the races where it has none.
std::array<std::string, kRaceCount> RaceNames(GameNames& names) {
  std::array<std::string, kRaceCount> race_names;
  for (std::int32_t race = 1; race <= kRaceCount; ++race) {
    const std::optional<std::string> short_name = names.RaceShortName(race);
    race_names[static_cast<std::size_t>(race - 1)] =
        short_name ? NameText(*short_name)
                   : PlainTableName(RaceNameText(static_cast<std::int16_t>(race)));
  }
  return race_names;
}

void WriteMapFile(const std::string& name, const std::string& svg) {
  const PoliteSignalsHeld held;
  ReportTextFile file;
  ReplaceWhole(file, name, svg);
}

}  // namespace

int RunMap(const Arguments& arguments) {
  if (arguments.words.size() != 1) throw UsageError("map takes no operands");
  if (arguments.output.size() > 1) throw UsageError("map writes one file: -o given twice");
  const std::vector<FieldCondition> conditions = SelectionOf(kShipLayout, arguments).conditions;
  GameNames names;
  Galaxy galaxy;
  galaxy.ships = Ships(conditions, names);
  galaxy.planets = Planets(names);
  galaxy.race_names = RaceNames(names);
  const std::string svg = GalaxySvg(galaxy, !arguments.no_names);
  if (arguments.output.empty()) {
    PrintOutWhileRead(svg);
  } else {
    WriteMapFile(arguments.output.front(), svg);
  }
  return exit_status::kDone;
}

}  // namespace tarnwick
