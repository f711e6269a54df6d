#include "cli/check_rules.h"

#include "cli/whole_records.h"
#include "records/field_keys.h"
#include "records/planet_record.h"
#include "records/race_list_record.h"
#include "records/ship_record.h"
#include "records/spec_kinds.h"
#include "records/starbase_record.h"
#include "rules/host_limits.h"

namespace tarnwick {

namespace {

constexpr std::int32_t kTowMission = 7;
constexpr std::int32_t kInterceptMission = 8;

// The field's whole number; 0 where the record is too short to hold it.
std::int32_t Number(const RecordLayout& layout, std::string_view key,
                    std::span<const std::uint8_t> record) {
  const RecordField& row = *ChooseCommandField(layout, key);
  if (!HoldsField(row, record)) return 0;
  return WholeNumberIn(row, record);
}

std::string Text(std::int32_t number) {
  return std::to_string(number);
}

std::vector<Found> One(bool found, std::string_view key, const std::string& message) {
  if (!found) return {};
  return {{std::string(key), message}};
}

std::vector<Found> PastLimits(const RecordLayout& layout, std::int32_t number,
                              std::span<const std::uint8_t> record, CheckedGame& game) {
  // Every field the record holds whole, as a change of all of them would be checked.
  std::vector<const RecordField*> rows;
  for (const RecordField* row : CommandRows(layout)) {
    const int width = WholeWidth(*row);
    if (width > 0 && HoldsField(*row, record)) {
      rows.push_back(row);
    }
  }
  // Each message begins "ship 12 KEY ": the finding's line names the record already.
  const std::string named = std::string(layout.kind) + " " + Text(number) + " ";
  std::vector<Found> found;
  for (const std::string& message : PastTheHostsLimits(layout, number, record, rows, game.host)) {
    const std::string rest = message.substr(named.size());
    found.push_back({rest.substr(0, rest.find(' ')), rest});
  }
  return found;
}

// A component number past its file's records; 0 is none, and a missing file says nothing.
std::vector<Found> PastSpecs(std::span<const std::uint8_t> record, CheckedGame& game,
                             std::string_view key, const SpecKind& kind, std::string_view what,
                             std::string_view file) {
  const std::int32_t value = Number(kShipLayout, key, record);
  const std::optional<std::int32_t> count = game.host.specs.RecordCount(kind);
  if (!count || value <= *count) return {};
  return {{std::string(key), "has " + std::string(what) + " " + Text(value) + ", past the " +
                                 Text(*count) + " of " + std::string(file)}};
}

std::optional<HullNumbers> HullOf(std::span<const std::uint8_t> record, CheckedGame& game) {
  return game.host.specs.Hull(Number(kShipLayout, "ST", record));
}

std::vector<Found> PastHull(std::span<const std::uint8_t> record, CheckedGame& game,
                            std::string_view key, std::int32_t HullNumbers::*room,
                            std::string_view what) {
  const std::optional<HullNumbers> hull = HullOf(record, game);
  const std::int32_t value = Number(kShipLayout, key, record);
  return One(hull && value > (*hull).*room, key,
             std::string(key) + " " + Text(value) + " is past the hull's " + std::string(what) +
                 " of " + Text(hull ? (*hull).*room : 0));
}

// What a ship's tow or intercept names: an empty record or the ship itself; for a tow, a
// ship elsewhere too.
std::vector<Found> Target(std::int32_t number, std::span<const std::uint8_t> record,
                          CheckedGame& game, std::int32_t mission, std::string_view key,
                          std::string_view verb) {
  if (Number(kShipLayout, "mission", record) != mission) return {};
  const std::int32_t target = Number(kShipLayout, key, record);
  if (target == 0) return {};
  const std::string said = std::string(verb) + " ship " + Text(target);
  if (target == number) return One(true, key, said + ", itself");
  const std::span<const std::uint8_t> other = game.ships.Record(target);
  if (!HoldsRecord(kShipLayout, other)) return One(true, key, said + ", which is no ship");
  if (mission != kTowMission) return {};
  const auto place = [](std::span<const std::uint8_t> ship) {
    return "(" + Text(Number(kShipLayout, "x", ship)) + ", " +
           Text(Number(kShipLayout, "y", ship)) + ")";
  };
  return One(place(other) != place(record), key,
             said + ", which is at " + place(other) + ", not at " + place(record));
}

std::int32_t PlanetOwner(std::int32_t number, CheckedGame& game) {
  const std::span<const std::uint8_t> planet = game.planets.Record(number);
  return planet.empty() ? 0 : Number(kPlanetLayout, "RA", planet);
}

const CheckRule kRules[] = {
    {"colonists_without_owner", &kPlanetLayout, "pdata.hst", "has N colonist clans and no owner",
     [](std::int32_t, std::span<const std::uint8_t> record, CheckedGame&) {
       const std::int32_t clans = Number(kPlanetLayout, "CC", record);
       return One(clans > 0 && Number(kPlanetLayout, "RA", record) == 0, "CC",
                  "has " + Text(clans) + " colonist clans and no owner");
     }},
    {"natives_without_race", &kPlanetLayout, "pdata.hst", "has N native clans of race 0",
     [](std::int32_t, std::span<const std::uint8_t> record, CheckedGame&) {
       const std::int32_t clans = Number(kPlanetLayout, "NC", record);
       return One(clans > 0 && Number(kPlanetLayout, "NR", record) == 0, "NC",
                  "has " + Text(clans) + " native clans of race 0");
     }},
    {"native_race_without_clans", &kPlanetLayout, "pdata.hst",
     "has native race N and no native clans",
     [](std::int32_t, std::span<const std::uint8_t> record, CheckedGame&) {
       const std::int32_t race = Number(kPlanetLayout, "NR", record);
       return One(race != 0 && Number(kPlanetLayout, "NC", record) == 0, "NR",
                  "has native race " + Text(race) + " and no native clans");
     }},
    {"base_built_twice", &kPlanetLayout, "pdata.hst, bdata.hst",
     "is marked to build a starbase and has one",
     [](std::int32_t number, std::span<const std::uint8_t> record, CheckedGame& game) {
       return One(Number(kPlanetLayout, "build_base", record) == 1 &&
                      HoldsRecord(kStarbaseLayout, game.bases.Record(number)),
                  "build_base", "is marked to build a starbase and has one");
     }},
    {"planet_limits", &kPlanetLayout, "pdata.hst",
     "KEY N is past the host's limit (planet rows of WHOLE VALUES)",
     [](std::int32_t number, std::span<const std::uint8_t> record, CheckedGame& game) {
       return PastLimits(kPlanetLayout, number, record, game);
     }},
    {"base_owner_not_planets", &kStarbaseLayout, "bdata.hst, pdata.hst",
     "belongs to race N, its planet to race M",
     [](std::int32_t number, std::span<const std::uint8_t> record, CheckedGame& game) {
       const std::int32_t owner = Number(kStarbaseLayout, "RA", record);
       const std::int32_t planets = PlanetOwner(number, game);
       return One(planets != 0 && planets != owner, "RA",
                  "belongs to race " + Text(owner) + ", its planet to race " + Text(planets));
     }},
    {"base_on_unowned_planet", &kStarbaseLayout, "bdata.hst, pdata.hst",
     "is on a planet with no owner",
     [](std::int32_t number, std::span<const std::uint8_t>, CheckedGame& game) {
       return One(PlanetOwner(number, game) == 0, "RA", "is on a planet with no owner");
     }},
    {"starbase_limits", &kStarbaseLayout, "bdata.hst",
     "KEY N is past the host's limit (starbase rows of WHOLE VALUES)",
     [](std::int32_t number, std::span<const std::uint8_t> record, CheckedGame& game) {
       return PastLimits(kStarbaseLayout, number, record, game);
     }},
    {"ship_without_hull", &kShipLayout, "ship.hst", "has an owner and hull 0",
     [](std::int32_t, std::span<const std::uint8_t> record, CheckedGame&) {
       return One(Number(kShipLayout, "ST", record) == 0, "ST", "has an owner and hull 0");
     }},
    {"hull_past_specs", &kShipLayout, "ship.hst, hullspec.dat",
     "has hull N, past the M of hullspec.dat",
     [](std::int32_t, std::span<const std::uint8_t> record, CheckedGame& game) {
       return PastSpecs(record, game, "ST", kHullSpec, "hull", "hullspec.dat");
     }},
    {"engine_past_specs", &kShipLayout, "ship.hst, engspec.dat",
     "has engine N, past the M of engspec.dat",
     [](std::int32_t, std::span<const std::uint8_t> record, CheckedGame& game) {
       return PastSpecs(record, game, "ET", kEngineSpec, "engine", "engspec.dat");
     }},
    {"beam_past_specs", &kShipLayout, "ship.hst, beamspec.dat",
     "has beam N, past the M of beamspec.dat",
     [](std::int32_t, std::span<const std::uint8_t> record, CheckedGame& game) {
       return PastSpecs(record, game, "BT", kBeamSpec, "beam", "beamspec.dat");
     }},
    {"torpedo_past_specs", &kShipLayout, "ship.hst, torpspec.dat",
     "has torpedo N, past the M of torpspec.dat",
     [](std::int32_t, std::span<const std::uint8_t> record, CheckedGame& game) {
       return PastSpecs(record, game, "TY", kTorpedoSpec, "torpedo", "torpspec.dat");
     }},
    {"cargo_past_hull", &kShipLayout, "ship.hst, hullspec.dat",
     "carries N kt, past the hull's cargo room of M",
     [](std::int32_t, std::span<const std::uint8_t> record, CheckedGame& game) {
       const std::optional<HullNumbers> hull = HullOf(record, game);
       std::int32_t cargo = 0;
       for (const std::string_view key : {"TR", "DU", "MO", "CO", "SU", "AM"}) {
         cargo += Number(kShipLayout, key, record);
       }
       return One(hull && cargo > hull->cargo, "",
                  "carries " + Text(cargo) +
                      " kt (TR, DU, MO, CO, SU and AM), past the hull's "
                      "cargo room of " +
                      Text(hull ? hull->cargo : 0));
     }},
    {"fuel_past_hull", &kShipLayout, "ship.hst, hullspec.dat",
     "FU N is past the hull's fuel tank of M",
     [](std::int32_t, std::span<const std::uint8_t> record, CheckedGame& game) {
       return PastHull(record, game, "FU", &HullNumbers::fuel, "fuel tank");
     }},
    {"crew_past_hull", &kShipLayout, "ship.hst, hullspec.dat", "CR N is past the hull's crew of M",
     [](std::int32_t, std::span<const std::uint8_t> record, CheckedGame& game) {
       return PastHull(record, game, "CR", &HullNumbers::crew, "crew");
     }},
    {"tow_target", &kShipLayout, "ship.hst",
     "tows ship N, itself, which is no ship, or which is at (X, Y), not at (X, Y)",
     [](std::int32_t number, std::span<const std::uint8_t> record, CheckedGame& game) {
       return Target(number, record, game, kTowMission, "tow", "tows");
     }},
    {"intercept_target", &kShipLayout, "ship.hst", "intercepts ship N, itself, or which is no ship",
     [](std::int32_t number, std::span<const std::uint8_t> record, CheckedGame& game) {
       return Target(number, record, game, kInterceptMission, "intercept", "intercepts");
     }},
    {"ship_limits", &kShipLayout, "ship.hst, hullspec.dat, truehull.dat",
     "KEY N is past the host's limit (ship rows of WHOLE VALUES)",
     [](std::int32_t number, std::span<const std::uint8_t> record, CheckedGame& game) {
       return PastLimits(kShipLayout, number, record, game);
     }},
    {"list_hull_past_specs", &kRaceListLayout, "truehull.dat, hullspec.dat",
     "slot S holds hull N, past the M of hullspec.dat",
     [](std::int32_t, std::span<const std::uint8_t> record, CheckedGame& game) {
       std::vector<Found> found;
       const std::optional<std::int32_t> count = game.host.specs.RecordCount(kHullSpec);
       if (!count) return found;
       for (const RecordField& slot : kRaceListLayout.fields) {
         if (!HoldsField(slot, record)) break;
         const std::int32_t hull = WholeNumberIn(slot, record);
         const std::string code = RowCode(kRaceListLayout, slot);
         if (hull > *count) {
           found.push_back({code, "slot " + code + " holds hull " + Text(hull) + ", past the " +
                                      Text(*count) + " of hullspec.dat"});
         }
       }
       return found;
     }},
};

}  // namespace

std::span<const CheckRule> CheckRules() {
  return kRules;
}

}  // namespace tarnwick
