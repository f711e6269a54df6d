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
#include "files/report_file.h"
#include "files/standard_output.h"
#include "formats/galaxy_map.h"
#include "game/game.h"
#include "gamedata/game_names.h"
#include "gamedata/value_names.h"
#include "records/field_keys.h"
#include "records/minefield_record.h"
#include "records/planet_record.h"
#include "records/ship_record.h"
#include "records/starbase_record.h"
#include "records/storm_record.h"
#include "records/ufo_record.h"
#include "text/glyph_text.h"

namespace tarnwick {

namespace {

// The field's whole number, or nullopt where the record is too short for it.
std::optional<std::int32_t> FieldNumber(const RecordLayout& layout, std::string_view key,
                                        std::span<const std::uint8_t> record) {
  const RecordField* row = ChooseCommandField(layout, key);
  // A field shown and never set, as a minefield's radius, is found by its key alone.
  if (row == nullptr) row = FindRowByKey(layout, key);
  if (!HoldsField(*row, record)) return std::nullopt;
  return WholeNumberIn(*row, record);
}

std::string NameText(std::string_view stored) {
  return GlyphText(WithoutTrailingBlanks(stored));
}

// Each planet xyplan.dat places; says on standard error how many it leaves without one.
std::vector<MapPlanet> Planets(Game& game) {
  GameNames& names = game.Names();
  const KindRecords& planets = NeededRecords(game, kPlanetLayout);
  const KindRecords& bases = NeededRecords(game, kStarbaseLayout);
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
std::vector<MapShip> Ships(const std::vector<FieldCondition>& conditions, Game& game) {
  const KindRecords& ships = NeededRecords(game, kShipLayout);
  std::vector<MapShip> drawn;
  for (std::int32_t number = 1; number <= kShipLayout.record_count; ++number) {
    const std::span<const std::uint8_t> record = ships.Record(number);
    const std::optional<std::int32_t> owner = FieldNumber(kShipLayout, "RA", record);
    const std::optional<std::int32_t> x = FieldNumber(kShipLayout, "x", record);
    const std::optional<std::int32_t> y = FieldNumber(kShipLayout, "y", record);
    if (!owner || *owner == 0 || !x || !y) continue;
    RunNames names{game.Components(), game.Names()};
    if (!MeetsAll(conditions, kShipLayout, static_cast<std::int16_t>(number), record, names)) {
      continue;
    }
    MapShip ship{number, {*x, *y}, *owner, {}, std::nullopt};
    const RecordField& name = *ChooseCommandField(kShipLayout, "name");
    if (HoldsField(name, record)) {
      ship.name = NameText(ValueText(name, WholeBytes(name, record)));
    }
    const std::int32_t dx = FieldNumber(kShipLayout, "waypoint_dx", record).value_or(0);
    const std::int32_t dy = FieldNumber(kShipLayout, "waypoint_dy", record).value_or(0);
    if (dx != 0 || dy != 0) ship.waypoint = PlanetPlace{*x + dx, *y + dy};
    drawn.push_back(std::move(ship));
  }
  return drawn;
}

// The kind's records that hold something, each as make makes it; none where its file is
// missing, which a game may well lack.
template <typename Drawn, typename Make>
std::vector<Drawn> HeldOf(const RecordLayout& layout, Game& game, Make make) {
  std::vector<Drawn> drawn;
  const KindRecords* records = game.Records(layout);
  if (records == nullptr) return drawn;
  for (std::int32_t number = 1; number <= records->Held(); ++number) {
    const std::span<const std::uint8_t> record = records->Record(number);
    if (!HoldsRecord(layout, record)) continue;
    const auto number_of = [&layout, record](std::string_view key) {
      return FieldNumber(layout, key, record).value_or(0);
    };
    drawn.push_back(make(number, number_of, record));
  }
  return drawn;
}

void SpaceObjects(Game& game, Galaxy& galaxy) {
  galaxy.minefields = HeldOf<MapMinefield>(
      kMinefieldLayout, game, [](std::int32_t number, auto field, std::span<const std::uint8_t>) {
        return MapMinefield{number,
                            {field("x"), field("y")},
                            field("owner"),
                            field("radius"),
                            field("type") == kWebMinefield};
      });
  galaxy.storms = HeldOf<MapStorm>(
      kStormLayout, game, [](std::int32_t number, auto field, std::span<const std::uint8_t>) {
        return MapStorm{number, {field("x"), field("y")}, field("radius"), field("voltage")};
      });
  galaxy.ufos = HeldOf<MapUfo>(
      kUfoLayout, game, [](std::int32_t number, auto field, std::span<const std::uint8_t> record) {
        const RecordField& name = *ChooseCommandField(kUfoLayout, "name");
        return MapUfo{number,
                      {field("x"), field("y")},
                      field("colour"),
                      field("radius"),
                      HoldsField(name, record) ? NameText(ValueText(name, WholeBytes(name, record)))
                                               : std::string()};
      });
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
  if (!arguments.output.empty() && arguments.output.front().empty()) {
    throw UsageError("-o names no file");
  }
  const std::vector<FieldCondition> conditions = SelectionOf(kShipLayout, arguments).conditions;
  Game game;
  Galaxy galaxy;
  galaxy.ships = Ships(conditions, game);
  galaxy.planets = Planets(game);
  SpaceObjects(game, galaxy);
  galaxy.race_names = RaceNames(game.Names());
  const std::string svg = GalaxySvg(galaxy, !arguments.no_names);
  if (arguments.output.empty()) {
    PrintOutWhileRead(svg);
  } else {
    WriteMapFile(arguments.output.front(), svg);
  }
  return exit_status::kDone;
}

}  // namespace tarnwick
