#include "cli/check_rules.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "cli/shown_field.h"
#include "cli/shown_record.h"
#include "cli/whole_records.h"
#include "gamedata/value_names.h"
#include "records/field_keys.h"
#include "records/minefield_record.h"
#include "records/planet_record.h"
#include "records/player_record.h"
#include "records/race_list_record.h"
#include "records/record_limits.h"
#include "records/record_place.h"
#include "records/ship_place_record.h"
#include "records/ship_record.h"
#include "records/spec_kinds.h"
#include "records/starbase_record.h"
#include "records/storm_record.h"
#include "rules/host_limits.h"
#include "text/glyph_text.h"

namespace tarnwick {

namespace {

constexpr std::int32_t kTowMission = 7;
constexpr std::int32_t kInterceptMission = 8;
constexpr std::int32_t kMostClans = 250'000;  // the larger of the two hosts' limits
constexpr std::int32_t kMostStored = 10'000;  // of each part a starbase stores
constexpr std::int32_t kWebRace = 7;          // the one race that lays webs
constexpr std::int32_t kGalaxyEdge = 4'000;   // the galaxy's places run from 0 to it
// The largest minefield the hosts keep: radius 150.
constexpr std::int32_t kMostMineUnits = 150 * 150;

// The row show names by the key, the record's own number too (which no change writes).
const RecordField& FoundRow(const RecordLayout& layout, std::string_view key) {
  if (const RecordField* row = ChooseCommandField(layout, key)) return *row;
  for (const RecordField* row : CommandRows(layout)) {
    if (FieldKey(layout, *row) == key) return *row;
  }
  throw std::logic_error("no field has the key " + std::string(key));
}

// The same, each found once: the rules of a fleet's check ask for the same few keys of every
// record. The layouts are the program's own, which live as long as it does.
const RecordField& KnownRow(const RecordLayout& layout, std::string_view key) {
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  using Rows = std::unordered_map<std::string, const RecordField*, Hash, std::equal_to<>>;
  static std::vector<std::pair<const RecordLayout*, Rows>> found;
  auto kind = std::ranges::find(found, &layout, &std::pair<const RecordLayout*, Rows>::first);
  if (kind == found.end()) kind = found.insert(kind, {&layout, {}});
  const auto known = kind->second.find(key);
  if (known != kind->second.end()) return *known->second;
  const RecordField& row = FoundRow(layout, key);
  kind->second.emplace(std::string(key), &row);
  return row;
}

// The same, the rows asked for last kept by where the key's text lies: the rules name their
// keys in literals, asked for again and again. The text is compared too, as a key made while
// the program runs may come to lie where another lay.
const RecordField& Row(const RecordLayout& layout, std::string_view key) {
  struct Asked {
    const RecordLayout* layout = nullptr;
    const char* at = nullptr;
    std::string key;
    const RecordField* row = nullptr;
  };
  // Room for every key of every rule, so that no two keys of a record's rules take turns in
  // one slot; the place is spread, as literals lie a few bytes apart.
  static std::array<Asked, 1024> asked;
  const std::uintptr_t at =
      reinterpret_cast<std::uintptr_t>(key.data()) ^ reinterpret_cast<std::uintptr_t>(&layout) >> 4;
  Asked& last = asked[(static_cast<std::uint64_t>(at) * 0x9E3779B97F4A7C15u) >> 54];
  if (last.layout == &layout && last.at == key.data() && last.key == key) return *last.row;
  const RecordField& row = KnownRow(layout, key);
  last = {&layout, key.data(), std::string(key), &row};
  return row;
}

// The field's whole number; 0 where the record is too short to hold it.
std::int32_t Number(const RecordLayout& layout, std::string_view key,
                    std::span<const std::uint8_t> record) {
  const RecordField& row = Row(layout, key);
  if (!HoldsField(row, record)) return 0;
  return WholeNumberIn(row, record);
}

std::string Text(std::int32_t number) {
  return std::to_string(number);
}

// The finding where found, its message made only then: a check of a fleet asks every rule of
// every record. The message is a text, or what makes one.
template <typename Message>
std::vector<Found> One(bool found, std::string_view key, const Message& message) {
  if (!found) return {};
  if constexpr (std::is_invocable_v<const Message&>) {
    return {{std::string(key), message()}};
  } else {
    return {{std::string(key), std::string(message)}};
  }
}

std::vector<Found> PastLimits(const RecordLayout& layout, std::int32_t number,
                              std::span<const std::uint8_t> record, CheckedGame& game) {
  // Every field the record holds whole, as a change of all of them would be checked; the
  // kind's whole fields found once, as a fleet's check asks of every record.
  static std::vector<std::pair<const RecordLayout*, std::vector<const RecordField*>>> kinds;
  auto kind = std::ranges::find(kinds, &layout, &decltype(kinds)::value_type::first);
  if (kind == kinds.end()) {
    std::vector<const RecordField*> whole;
    for (const RecordField* row : CommandRows(layout)) {
      if (WholeWidth(*row) > 0) whole.push_back(row);
    }
    kind = kinds.insert(kind, {&layout, std::move(whole)});
  }
  std::vector<const RecordField*> rows;
  rows.reserve(kind->second.size());
  for (const RecordField* row : kind->second) {
    if (HoldsField(*row, record)) rows.push_back(row);
  }
  // Each message begins "ship 12 KEY ": the finding's line names the record already.
  std::vector<Found> found;
  for (const std::string& message : PastTheHostsLimits(layout, number, record, rows, game.Host())) {
    const std::size_t named = layout.kind.size() + 1 + Text(number).size() + 1;
    const std::string rest = message.substr(named);
    found.push_back({rest.substr(0, rest.find(' ')), rest});
  }
  return found;
}

// A component number past its file's records; 0 is none, and a missing file says nothing.
std::vector<Found> PastSpecs(std::span<const std::uint8_t> record, CheckedGame& game,
                             std::string_view key, const SpecKind& kind, std::string_view what,
                             std::string_view file) {
  const std::int32_t value = Number(kShipLayout, key, record);
  const std::optional<std::int32_t> count = game.Host().specs.RecordCount(kind);
  if (!count || value <= *count) return {};
  return {{std::string(key), "has " + std::string(what) + " " + Text(value) + ", past the " +
                                 Text(*count) + " of " + std::string(file)}};
}

std::optional<HullNumbers> HullOf(std::span<const std::uint8_t> record, CheckedGame& game) {
  return game.Host().specs.Hull(Number(kShipLayout, "ST", record));
}

// A ship's place as the messages give it: "(1000, 1200)".
std::string Place(std::span<const std::uint8_t> ship) {
  return "(" + Text(Number(kShipLayout, "x", ship)) + ", " + Text(Number(kShipLayout, "y", ship)) +
         ")";
}

std::vector<Found> PastHull(std::span<const std::uint8_t> record, CheckedGame& game,
                            std::string_view key, std::int32_t HullNumbers::*room,
                            std::string_view what) {
  const std::optional<HullNumbers> hull = HullOf(record, game);
  const std::int32_t value = Number(kShipLayout, key, record);
  return One(hull && value > (*hull).*room, key, [&] {
    return std::string(key) + " " + Text(value) + " is past the hull's " + std::string(what) +
           " of " + Text(hull ? (*hull).*room : 0);
  });
}

// What a ship's tow or intercept names: none, an empty record or the ship itself; for a tow,
// a ship elsewhere too.
std::vector<Found> Target(std::int32_t number, std::span<const std::uint8_t> record,
                          CheckedGame& game, std::int32_t mission, std::string_view key,
                          std::string_view verb) {
  if (Number(kShipLayout, "mission", record) != mission) return {};
  const std::int32_t target = Number(kShipLayout, key, record);
  if (target == 0)
    return One(true, key,
               [&] { return std::string(verb) + " no ship: " + std::string(key) + " is 0"; });
  const std::string said = std::string(verb) + " ship " + Text(target);
  if (target == number) return One(true, key, [&] { return said + ", itself"; });
  const std::span<const std::uint8_t> other = game.Record(kShipLayout, target);
  if (!HoldsRecord(kShipLayout, other))
    return One(true, key, [&] { return said + ", which is no ship"; });
  if (mission != kTowMission) return {};
  return One(Place(other) != Place(record), key,
             [&] { return said + ", which is at " + Place(other) + ", not at " + Place(record); });
}

// The owner of a base's planet; nullopt where pdata.hst does not hold it.
std::optional<std::int32_t> PlanetOwner(std::int32_t number, CheckedGame& game) {
  const std::span<const std::uint8_t> planet = game.Record(kPlanetLayout, number);
  if (planet.empty()) return std::nullopt;
  return Number(kPlanetLayout, "RA", planet);
}

// The ship's place and owner as shipxy.hst has them, which one host reads in place of
// ship.hst's; nothing where the game has no shipxy.hst or it holds no entry of the ship.
std::vector<Found> PlaceCopy(std::int32_t number, std::span<const std::uint8_t> record,
                             CheckedGame& game) {
  const std::span<const std::uint8_t> copy = game.Record(kShipPlaceLayout, number);
  if (copy.size() < static_cast<std::size_t>(kShipPlaceSize)) return {};
  const std::array<std::int32_t, 3> ship = {Number(kShipLayout, "x", record),
                                            Number(kShipLayout, "y", record),
                                            Number(kShipLayout, "RA", record)};
  const std::array<std::int32_t, 3> copied = {Number(kShipPlaceLayout, "x", copy),
                                              Number(kShipPlaceLayout, "y", copy),
                                              Number(kShipPlaceLayout, "owner", copy)};
  const auto said = [](const std::array<std::int32_t, 3>& place) {
    return "(" + Text(place[0]) + ", " + Text(place[1]) + ") of race " + Text(place[2]);
  };
  return One(ship != copied, "",
             [&] { return "is at " + said(ship) + ", but shipxy.hst has it at " + said(copied); });
}

// Each of the keys whose value lies outside lowest to highest.
std::vector<Found> Outside(const RecordLayout& layout, std::initializer_list<std::string_view> keys,
                           std::span<const std::uint8_t> record, std::int32_t lowest,
                           std::int32_t highest) {
  std::vector<Found> found;
  for (const std::string_view key : keys) {
    const std::int32_t value = Number(layout, key, record);
    if (value < lowest || value > highest) {
      found.push_back({std::string(key), std::string(key) + " " + Text(value) + " is outside " +
                                             Text(lowest) + " to " + Text(highest)});
    }
  }
  return found;
}

// Each of the keys whose value is below 0.
std::vector<Found> Negative(const RecordLayout& layout,
                            std::initializer_list<std::string_view> keys,
                            std::span<const std::uint8_t> record) {
  std::vector<Found> found;
  for (const std::string_view key : keys) {
    const std::int32_t value = Number(layout, key, record);
    if (value < 0)
      found.push_back({std::string(key), std::string(key) + " " + Text(value) + " is negative"});
  }
  return found;
}

// A friendly code's bytes the hosts take: ASCII 32 to 122.
std::vector<Found> CodeBytes(const RecordLayout& layout, std::span<const std::uint8_t> record) {
  const RecordField& row = Row(layout, "FL");
  if (!HoldsField(row, record)) return {};
  for (const std::uint8_t byte : WholeBytes(row, record)) {
    if (byte < 32 || byte > 122) {
      return One(true, "FL", [&] { return "FL holds byte " + Text(byte) + ", outside 32 to 122"; });
    }
  }
  return {};
}

// The record's own number, where the description has a field for it, against its place.
std::vector<Found> OwnNumber(const RecordLayout& layout, std::string_view key, std::int32_t number,
                             std::span<const std::uint8_t> record) {
  const std::int32_t held = Number(layout, key, record);
  if (held == number) return {};
  // An empty record of zeros holds no number: nothing at all is left in it.
  if (held == 0 && !HoldsRecord(layout, record)) return {};
  return One(true, key,
             [&] { return "holds number " + Text(held) + " in its place of " + Text(number); });
}

// Every byte of an empty record but its number is 0.
std::vector<Found> LeftInEmpty(const RecordLayout& layout, std::string_view number_key,
                               std::span<const std::uint8_t> record) {
  const RecordField& number = Row(layout, number_key);
  const auto own_start = static_cast<std::size_t>(number.spec.offset);
  const std::size_t own_end = own_start + static_cast<std::size_t>(WholeWidth(number));
  std::size_t bytes = 0;
  for (std::size_t at = 0; at < record.size(); ++at) {
    const bool own = at >= own_start && at < own_end;
    if (!own && record[at] != 0) ++bytes;
  }
  return One(bytes > 0, "", [&] {
    return "has no owner and holds " + Text(static_cast<std::int32_t>(bytes)) +
           (bytes == 1 ? " byte" : " bytes") + " not 0";
  });
}

// The file's leading word, the count of its records, against the records a host writes.
std::vector<Found> LeadingCount(const RecordLayout& layout, std::span<const std::uint8_t> file) {
  if (file.size() < 2) return {};
  const std::int32_t count = file[0] | file[1] << 8;
  // A ship.hst of a bigger game holds 999: the file's own count, by its word or length.
  const std::int32_t held = FileCount(layout, file, static_cast<std::uint32_t>(file.size()));
  return One(count != held, "", [&] {
    return "its leading count is " + Text(count) + ", not the " + Text(held) +
           " records a host's file holds";
  });
}

// The hull a starbase's build order names: the slot of its owner's list; nullopt where the
// list is unknown.
std::optional<std::int32_t> BuildHull(std::span<const std::uint8_t> record, CheckedGame& game) {
  return game.Host().lists.HullInSlot(Number(kStarbaseLayout, "RA", record),
                                      Number(kStarbaseLayout, "build_hull", record));
}

std::vector<Found> BuildOrder(std::span<const std::uint8_t> record, CheckedGame& game) {
  const std::int32_t slot = Number(kStarbaseLayout, "build_hull", record);
  if (slot == 0) return {};
  const std::optional<std::int32_t> hull = BuildHull(record, game);
  if (slot > kSlotCount || (hull && *hull == 0)) {
    return One(true, "build_hull", [&] {
      return "builds from slot " + Text(slot) + ", which its race's list leaves empty";
    });
  }
  std::vector<Found> found;
  if (Number(kStarbaseLayout, "build_engine", record) == 0) {
    found.push_back({"build_engine", "builds a ship with engine 0"});
  }
  if (!hull) return found;
  const std::optional<HullNumbers> numbers = game.Host().specs.Hull(*hull);
  const std::int32_t beams = Number(kStarbaseLayout, "build_beams", record);
  if (numbers && beams > numbers->beams) {
    found.push_back({"build_beams", "builds hull " + Text(*hull) + " with " + Text(beams) +
                                        " beams, past the hull's " + Text(numbers->beams)});
  }
  return found;
}

// A starbase's fix or recycle order names a ship of its owner at its planet.
std::vector<Found> ShipyardOrder(std::int32_t number, std::span<const std::uint8_t> record,
                                 CheckedGame& game) {
  if (Number(kStarbaseLayout, "shipyard_action", record) == 0) return {};
  const std::int32_t target = Number(kStarbaseLayout, "shipyard_ship", record);
  const std::string said = "works on ship " + Text(target);
  const std::span<const std::uint8_t> ship = game.Record(kShipLayout, target);
  if (!HoldsRecord(kShipLayout, ship))
    return One(true, "shipyard_ship", [&] { return said + ", which is no ship"; });
  const std::int32_t owner = Number(kShipLayout, "RA", ship);
  if (owner != Number(kStarbaseLayout, "RA", record)) {
    return One(true, "shipyard_ship",
               [&] { return said + ", which is race " + Text(owner) + "'s"; });
  }
  const std::optional<PlanetPlace> planet = game.Names().PlanetPlaceOf(number);
  if (!planet) return {};
  const std::string here = "(" + Text(planet->x) + ", " + Text(planet->y) + ")";
  return One(Place(ship) != here, "shipyard_ship",
             [&] { return said + ", which is at " + Place(ship) + ", not at " + here; });
}

// A ship's transfer names a ship that exists, and its unload a planet that does.
std::vector<Found> CargoTargets(std::int32_t number, std::span<const std::uint8_t> record,
                                CheckedGame& game) {
  std::vector<Found> found;
  const std::int32_t ship = Number(kShipLayout, "transfer_target", record);
  if (ship != 0 && (ship == number || !HoldsRecord(kShipLayout, game.Record(kShipLayout, ship)))) {
    found.push_back({"transfer_target", "transfers cargo to ship " + Text(ship) +
                                            (ship == number ? ", itself" : ", which is no ship")});
  }
  const std::int32_t planet = Number(kShipLayout, "unload_target", record);
  if (planet < 0 || planet > kRecordCount) {
    found.push_back(
        {"unload_target", "unloads cargo to planet " + Text(planet) + ", which is no planet"});
  }
  return found;
}

constexpr std::string_view kPlanetFile = "pdata.hst's description";
constexpr std::string_view kShipFile = "ship.hst's description";
constexpr std::string_view kShipPlaceFile = "shipxy.hst's description";
constexpr std::string_view kBaseFile = "bdata.hst's description";
constexpr std::string_view kHostRules = "the hosts' rules";
constexpr std::string_view kSpecFiles = "the specification files' description";

// The race's short name from race.nm, or the game's own where the file has none.
std::string RaceName(std::int32_t race, CheckedGame& game) {
  if (const std::optional<std::string> short_name = game.Names().RaceShortName(race)) {
    return GlyphText(WithoutPadding(*short_name));
  }
  return PlainTableName(RaceNameText(static_cast<std::int16_t>(race)));
}

// Whether the race owns a planet, ship or starbase; nullopt where a file of them is missing,
// which would have the race own nothing it may own there.
std::optional<bool> OwnsAnything(std::int32_t race, CheckedGame& game) {
  for (const RecordLayout* layout : {&kPlanetLayout, &kShipLayout, &kStarbaseLayout}) {
    const std::optional<std::int32_t> held = game.Held(*layout);
    if (!held) return std::nullopt;
    const RecordField& owner = Row(*layout, "RA");
    for (std::int32_t number = 1; number <= *held; ++number) {
      const std::span<const std::uint8_t> record = game.Record(*layout, number);
      if (HoldsField(owner, record) && WholeNumberIn(owner, record) == race) return true;
    }
  }
  return false;
}

using Record = std::span<const std::uint8_t>;

const CheckRule kRules[] = {
    {"colonists_without_owner", &kPlanetLayout, "pdata.hst", "has N colonist clans and no owner",
     kHostRules,
     [](std::int32_t, Record record, CheckedGame&) {
       const std::int32_t clans = Number(kPlanetLayout, "CC", record);
       return One(clans > 0 && Number(kPlanetLayout, "RA", record) == 0, "CC", [&] { return "has " + Text(clans) + " colonist clans and no owner"; });
     }},
    {"owner_without_colonists", &kPlanetLayout, "pdata.hst", "has an owner and no colonist clans",
     kHostRules,
     [](std::int32_t, Record record, CheckedGame&) {
       return One(
           Number(kPlanetLayout, "RA", record) != 0 && Number(kPlanetLayout, "CC", record) == 0,
           "CC", "has an owner and no colonist clans");
     }},
    {"colonists_past_host", &kPlanetLayout, "pdata.hst",
     "CC N is past the 250000 clans a host allows", kPlanetFile,
     [](std::int32_t, Record record, CheckedGame&) {
       const std::int32_t clans = Number(kPlanetLayout, "CC", record);
       return One(
           clans > kMostClans, "CC", [&] { return "CC " + Text(clans) + " is past the " + Text(kMostClans) + " clans a host allows"; });
     }},
    {"natives_without_race", &kPlanetLayout, "pdata.hst", "has N native clans of race 0",
     kHostRules,
     [](std::int32_t, Record record, CheckedGame&) {
       const std::int32_t clans = Number(kPlanetLayout, "NC", record);
       return One(clans > 0 && Number(kPlanetLayout, "NR", record) == 0, "NC", [&] { return "has " + Text(clans) + " native clans of race 0"; });
     }},
    {"native_race_without_clans", &kPlanetLayout, "pdata.hst",
     "has native race N and no native clans", kHostRules,
     [](std::int32_t, Record record, CheckedGame&) {
       const std::int32_t race = Number(kPlanetLayout, "NR", record);
       return One(race != 0 && Number(kPlanetLayout, "NC", record) == 0, "NR", [&] { return "has native race " + Text(race) + " and no native clans"; });
     }},
    {"natives_without_government", &kPlanetLayout, "pdata.hst",
     "has native race N and government 0", kPlanetFile,
     [](std::int32_t, Record record, CheckedGame&) {
       const std::int32_t race = Number(kPlanetLayout, "NR", record);
       return One(race != 0 && Number(kPlanetLayout, "NO", record) == 0, "NO", [&] { return "has native race " + Text(race) + " and government 0"; });
     }},
    {"natives_past_9", &kPlanetLayout, "pdata.hst", "NR or NO N is outside 0 to 9", kPlanetFile,
     [](std::int32_t, Record record, CheckedGame&) {
       return Outside(kPlanetLayout, {"NR", "NO"}, record, 0, 9);
     }},
    {"planet_owner_past_11", &kPlanetLayout, "pdata.hst", "RA N is outside 0 to 11", kPlanetFile,
     [](std::int32_t, Record record, CheckedGame&) {
       return Outside(kPlanetLayout, {"RA"}, record, 0, kRaceCount);
     }},
    {"tax_past_100", &kPlanetLayout, "pdata.hst", "CT or NT N is outside 0 to 100", kPlanetFile,
     [](std::int32_t, Record record, CheckedGame&) {
       return Outside(kPlanetLayout, {"CT", "NT"}, record, 0, 100);
     }},
    {"happiness_past_limits", &kPlanetLayout, "pdata.hst", "CH or NH N is outside -300 to 100",
     kHostRules,
     [](std::int32_t, Record record, CheckedGame&) {
       return Outside(kPlanetLayout, {"CH", "NH"}, record, -300, 100);
     }},
    {"temperature_past_100", &kPlanetLayout, "pdata.hst",
     "PT N is outside 0 to 100 (its code past 100)", kPlanetFile,
     [](std::int32_t, Record record, CheckedGame&) {
       return Outside(kPlanetLayout, {"PT"}, record, 0, 100);
     }},
    {"density_past_100", &kPlanetLayout, "pdata.hst", "ND, TD, DD or MD N is outside 0 to 100",
     kPlanetFile,
     [](std::int32_t, Record record, CheckedGame&) {
       return Outside(kPlanetLayout, {"ND", "TD", "DD", "MD"}, record, 0, 100);
     }},
    {"planet_negative", &kPlanetLayout, "pdata.hst",
     "KEY N is negative (money, supplies, minerals, clans)", kPlanetFile,
     [](std::int32_t, Record record, CheckedGame&) {
       return Negative(kPlanetLayout,
                       {"NS", "TS", "DS", "MS", "CC", "SU", "MO", "NG", "TG", "DG", "MG", "NC"},
                       record);
     }},
    {"planet_code_bytes", &kPlanetLayout, "pdata.hst", "FL holds byte N, outside 32 to 122",
     kPlanetFile,
     [](std::int32_t, Record record, CheckedGame&) { return CodeBytes(kPlanetLayout, record); }},
    {"planet_number", &kPlanetLayout, "pdata.hst", "holds number N in its place of M", kPlanetFile,
     [](std::int32_t number, Record record, CheckedGame&) {
       return OwnNumber(kPlanetLayout, "planet", number, record);
     }},
    {"base_built_twice", &kPlanetLayout, "pdata.hst, bdata.hst",
     "is marked to build a starbase and has one", kHostRules,
     [](std::int32_t number, Record record, CheckedGame& game) {
       return One(Number(kPlanetLayout, "build_base", record) == 1 &&
                      HoldsRecord(kStarbaseLayout, game.Record(kStarbaseLayout, number)),
                  "build_base", "is marked to build a starbase and has one");
     }},
    {"build_base_order", &kPlanetLayout, "pdata.hst",
     "build_base N is outside 0 to 1, or is 1 on a planet with no owner", kPlanetFile,
     [](std::int32_t, Record record, CheckedGame&) {
       const std::int32_t flag = Number(kPlanetLayout, "build_base", record);
       if (flag == 1 && Number(kPlanetLayout, "RA", record) == 0) {
         return One(true, "build_base", "is marked to build a starbase and has no owner");
       }
       return Outside(kPlanetLayout, {"build_base"}, record, 0, 1);
     }},
    {"planet_limits", &kPlanetLayout, "pdata.hst",
     "KEY N is past the host's limit (planet rows of WHOLE VALUES)", kPlanetFile,
     [](std::int32_t number, Record record, CheckedGame& game) {
       return PastLimits(kPlanetLayout, number, record, game);
     }},
    {"planet_count", &kPlanetLayout, "pdata.hst",
     "its leading count is N, not the 500 records a host's file holds", kPlanetFile,
     [](std::int32_t, Record file, CheckedGame&) { return LeadingCount(kPlanetLayout, file); },
     Looks::kFile},
    {"base_owner_not_planets", &kStarbaseLayout, "bdata.hst, pdata.hst",
     "belongs to race N, its planet to race M", kHostRules,
     [](std::int32_t number, Record record, CheckedGame& game) {
       const std::int32_t owner = Number(kStarbaseLayout, "RA", record);
       const std::int32_t planets = PlanetOwner(number, game).value_or(0);
       return One(planets != 0 && planets != owner, "RA", [&] { return "belongs to race " + Text(owner) + ", its planet to race " + Text(planets); });
     }},
    {"base_on_unowned_planet", &kStarbaseLayout, "bdata.hst, pdata.hst",
     "is on a planet with no owner", kHostRules,
     [](std::int32_t number, Record, CheckedGame& game) {
       return One(PlanetOwner(number, game) == 0, "RA", "is on a planet with no owner");
     }},
    {"base_owner_past_11", &kStarbaseLayout, "bdata.hst", "RA N is outside 0 to 11", kBaseFile,
     [](std::int32_t, Record record, CheckedGame&) {
       return Outside(kStarbaseLayout, {"RA"}, record, 0, kRaceCount);
     }},
    {"base_damage_past_100", &kStarbaseLayout, "bdata.hst", "DA N is outside 0 to 100", kHostRules,
     [](std::int32_t, Record record, CheckedGame&) {
       return Outside(kStarbaseLayout, {"DA"}, record, 0, 100);
     }},
    {"storage_past_limits", &kStarbaseLayout, "bdata.hst",
     "SLOT N is outside 0 to 10000 (the storage of engines, hulls, beams, launchers, torpedoes)",
     kBaseFile,
     [](std::int32_t, Record record, CheckedGame&) {
       std::vector<Found> found;
       for (const RecordField& row : kStarbaseLayout.fields) {
         if (row.slot == 0 || !HoldsField(row, record)) continue;
         const std::int32_t value = WholeNumberIn(row, record);
         if (value < 0 || value > kMostStored) {
           const std::string code = RowCode(kStarbaseLayout, row);
           found.push_back(
               {code, code + " " + Text(value) + " is outside 0 to " + Text(kMostStored)});
         }
       }
       return found;
     }},
    {"byte_154_not_0", &kStarbaseLayout, "bdata.hst",
     "untouched_154 N is not 0, and the host then destroys fighters", kBaseFile,
     [](std::int32_t, Record record, CheckedGame&) {
       const std::int32_t value = Number(kStarbaseLayout, "untouched_154", record);
       return One(
           value != 0, "untouched_154", [&] { return "untouched_154 " + Text(value) + " is not 0, and the host then destroys fighters"; });
     }},
    {"base_mission_past_6", &kStarbaseLayout, "bdata.hst", "pri_orders N is outside 0 to 6",
     kBaseFile,
     [](std::int32_t, Record record, CheckedGame&) {
       return Outside(kStarbaseLayout, {"pri_orders"}, record, 0, 6);
     }},
    {"shipyard_order", &kStarbaseLayout, "bdata.hst, ship.hst, xyplan.dat",
     "works on ship N, which is no ship, which is race M's, or which is at (X, Y), not at (X, Y)",
     kBaseFile,
     [](std::int32_t number, Record record, CheckedGame& game) {
       return ShipyardOrder(number, record, game);
     }},
    {"build_order", &kStarbaseLayout, "bdata.hst, truehull.dat, hullspec.dat",
     "builds from slot N, which its race's list leaves empty; with engine 0; or hull N with M "
     "beams, past the hull's M",
     kBaseFile,
     [](std::int32_t, Record record, CheckedGame& game) { return BuildOrder(record, game); }},
    {"base_number", &kStarbaseLayout, "bdata.hst", "holds number N in its place of M", kBaseFile,
     [](std::int32_t number, Record record, CheckedGame&) {
       return OwnNumber(kStarbaseLayout, "starbase", number, record);
     }},
    {"starbase_limits", &kStarbaseLayout, "bdata.hst",
     "KEY N is past the host's limit (starbase rows of WHOLE VALUES)", kHostRules,
     [](std::int32_t number, Record record, CheckedGame& game) {
       return PastLimits(kStarbaseLayout, number, record, game);
     }},
    {"base_left_in_empty", &kStarbaseLayout, "bdata.hst", "has no owner and holds N bytes not 0",
     kBaseFile,
     [](std::int32_t, Record record, CheckedGame&) {
       return LeftInEmpty(kStarbaseLayout, "starbase", record);
     },
     Looks::kEmpty},
    {"base_empty_number", &kStarbaseLayout, "bdata.hst", "holds number N in its place of M",
     kBaseFile,
     [](std::int32_t number, Record record, CheckedGame&) {
       return OwnNumber(kStarbaseLayout, "starbase", number, record);
     },
     Looks::kEmpty},
    {"starbase_count", &kStarbaseLayout, "bdata.hst",
     "its leading count is N, not the 500 records a host's file holds", kBaseFile,
     [](std::int32_t, Record file, CheckedGame&) { return LeadingCount(kStarbaseLayout, file); },
     Looks::kFile},
    {"ship_without_hull", &kShipLayout, "ship.hst", "has an owner and hull 0", kShipFile,
     [](std::int32_t, Record record, CheckedGame&) {
       return One(Number(kShipLayout, "ST", record) == 0, "ST", "has an owner and hull 0");
     }},
    {"ship_without_engine", &kShipLayout, "ship.hst", "has an owner and engine 0", kShipFile,
     [](std::int32_t, Record record, CheckedGame&) {
       return One(Number(kShipLayout, "ET", record) == 0, "ET", "has an owner and engine 0");
     }},
    {"ship_without_crew", &kShipLayout, "ship.hst", "has an owner and crew 0", kHostRules,
     [](std::int32_t, Record record, CheckedGame&) {
       return One(Number(kShipLayout, "CR", record) == 0, "CR", "has an owner and crew 0");
     }},
    {"ship_at_origin", &kShipLayout, "ship.hst", "is at (0, 0), where no ship may be", kShipFile,
     [](std::int32_t, Record record, CheckedGame&) {
       return One(Number(kShipLayout, "x", record) == 0 && Number(kShipLayout, "y", record) == 0, "x", "is at (0, 0), where no ship may be");
     }},
    {"ship_owner_past_11", &kShipLayout, "ship.hst", "RA N is outside 0 to 11", kShipFile,
     [](std::int32_t, Record record, CheckedGame&) {
       return Outside(kShipLayout, {"RA"}, record, 0, kRaceCount);
     }},
    {"warp_past_9", &kShipLayout, "ship.hst", "warp N is past 9", kShipFile,
     [](std::int32_t, Record record, CheckedGame&) {
       const std::int32_t warp = Number(kShipLayout, "warp", record);
       return One(warp > 9, "warp", [&] { return "warp " + Text(warp) + " is past 9"; });
     }},
    {"ship_damage_past_149", &kShipLayout, "ship.hst", "damage N is outside 0 to 149", kShipFile,
     [](std::int32_t, Record record, CheckedGame&) {
       return Outside(kShipLayout, {"damage"}, record, 0, 149);
     }},
    {"beams_without_type", &kShipLayout, "ship.hst",
     "has N beams of type 0, or beam type N and no beams", kShipFile,
     [](std::int32_t, Record record, CheckedGame&) {
       const std::int32_t beams = Number(kShipLayout, "BE", record);
       const std::int32_t type = Number(kShipLayout, "BT", record);
       if (beams > 0 && type == 0)
         return One(true, "BT", [&] { return "has " + Text(beams) + " beams of type 0"; });
       return One(beams == 0 && type != 0, "BE", [&] { return "has beam type " + Text(type) + " and no beams"; });
     }},
    {"launchers_without_type", &kShipLayout, "ship.hst", "has N launchers of torpedo type 0",
     kShipFile,
     [](std::int32_t, Record record, CheckedGame&) {
       const std::int32_t tubes = Number(kShipLayout, "TT", record);
       return One(tubes > 0 && Number(kShipLayout, "TY", record) == 0, "TY", [&] { return "has " + Text(tubes) + " launchers of torpedo type 0"; });
     }},
    {"bays_and_launchers", &kShipLayout, "ship.hst", "has N fighter bays and M launchers",
     kShipFile,
     [](std::int32_t, Record record, CheckedGame&) {
       const std::int32_t bays = Number(kShipLayout, "FB", record);
       const std::int32_t tubes = Number(kShipLayout, "TT", record);
       return One(bays > 0 && tubes > 0, "", [&] { return "has " + Text(bays) + " fighter bays and " + Text(tubes) + " launchers"; });
     }},
    {"ammunition_without_weapon", &kShipLayout, "ship.hst",
     "carries N of ammunition and has no bays or launchers", kShipFile,
     [](std::int32_t, Record record, CheckedGame&) {
       const std::int32_t ammunition = Number(kShipLayout, "AM", record);
       return One(ammunition > 0 && Number(kShipLayout, "FB", record) == 0 &&
                      Number(kShipLayout, "TT", record) == 0,
                  "AM", [&] { return "carries " + Text(ammunition) + " of ammunition and has no bays or launchers"; });
     }},
    {"ship_negative", &kShipLayout, "ship.hst",
     "KEY N is negative (fuel, minerals, supplies, money, colonists, ammunition)", kShipFile,
     [](std::int32_t, Record record, CheckedGame&) {
       return Negative(kShipLayout, {"FU", "TR", "DU", "MO", "SU", "MY", "CO", "AM"}, record);
     }},
    {"ship_code_bytes", &kShipLayout, "ship.hst", "FL holds byte N, outside 32 to 122", kShipFile,
     [](std::int32_t, Record record, CheckedGame&) { return CodeBytes(kShipLayout, record); }},
    {"ship_number", &kShipLayout, "ship.hst", "holds number N in its place of M", kShipFile,
     [](std::int32_t number, Record record, CheckedGame&) {
       return OwnNumber(kShipLayout, "ship_num", number, record);
     }},
    {"hull_past_specs", &kShipLayout, "ship.hst, hullspec.dat",
     "has hull N, past the M of hullspec.dat", kSpecFiles,
     [](std::int32_t, Record record, CheckedGame& game) {
       return PastSpecs(record, game, "ST", kHullSpec, "hull", "hullspec.dat");
     }},
    {"engine_past_specs", &kShipLayout, "ship.hst, engspec.dat",
     "has engine N, past the M of engspec.dat", kSpecFiles,
     [](std::int32_t, Record record, CheckedGame& game) {
       return PastSpecs(record, game, "ET", kEngineSpec, "engine", "engspec.dat");
     }},
    {"beam_past_specs", &kShipLayout, "ship.hst, beamspec.dat",
     "has beam N, past the M of beamspec.dat", kSpecFiles,
     [](std::int32_t, Record record, CheckedGame& game) {
       return PastSpecs(record, game, "BT", kBeamSpec, "beam", "beamspec.dat");
     }},
    {"torpedo_past_specs", &kShipLayout, "ship.hst, torpspec.dat",
     "has torpedo N, past the M of torpspec.dat", kSpecFiles,
     [](std::int32_t, Record record, CheckedGame& game) {
       return PastSpecs(record, game, "TY", kTorpedoSpec, "torpedo", "torpspec.dat");
     }},
    {"cargo_past_hull", &kShipLayout, "ship.hst, hullspec.dat",
     "carries N kt, past the hull's cargo room of M", kSpecFiles,
     [](std::int32_t, Record record, CheckedGame& game) {
       const std::optional<HullNumbers> hull = HullOf(record, game);
       std::int32_t cargo = 0;
       for (const std::string_view key : {"TR", "DU", "MO", "CO", "SU", "AM"}) {
         cargo += Number(kShipLayout, key, record);
       }
       return One(hull && cargo > hull->cargo, "", [&] { return "carries " + Text(cargo) +
                      " kt (TR, DU, MO, CO, SU and AM), past the hull's "
                      "cargo room of " +
                      Text(hull ? hull->cargo : 0); });
     }},
    {"fuel_past_hull", &kShipLayout, "ship.hst, hullspec.dat",
     "FU N is past the hull's fuel tank of M", kSpecFiles,
     [](std::int32_t, Record record, CheckedGame& game) {
       return PastHull(record, game, "FU", &HullNumbers::fuel, "fuel tank");
     }},
    {"crew_past_hull", &kShipLayout, "ship.hst, hullspec.dat", "CR N is past the hull's crew of M",
     kSpecFiles,
     [](std::int32_t, Record record, CheckedGame& game) {
       return PastHull(record, game, "CR", &HullNumbers::crew, "crew");
     }},
    {"tow_target", &kShipLayout, "ship.hst",
     "tows no ship, ship N, itself, which is no ship, or which is at (X, Y), not at (X, Y)",
     kShipFile,
     [](std::int32_t number, Record record,
        CheckedGame& game) { return Target(number, record, game, kTowMission, "tow", "tows"); }},
    {"intercept_target", &kShipLayout, "ship.hst",
     "intercepts no ship, ship N, itself, or which is no ship", kShipFile,
     [](std::int32_t number, Record record, CheckedGame& game) {
       return Target(number, record, game, kInterceptMission, "intercept", "intercepts");
     }},
    {"cargo_target", &kShipLayout, "ship.hst",
     "transfers cargo to ship N, itself or which is no ship; unloads cargo to planet N, which "
     "is no planet",
     kShipFile,
     [](std::int32_t number, Record record,
        CheckedGame& game) { return CargoTargets(number, record, game); }},
    {"ship_limits", &kShipLayout, "ship.hst, hullspec.dat, truehull.dat",
     "KEY N is past the host's limit (ship rows of WHOLE VALUES)", kHostRules,
     [](std::int32_t number, Record record, CheckedGame& game) {
       return PastLimits(kShipLayout, number, record, game);
     }},
    {"ship_left_in_empty", &kShipLayout, "ship.hst", "has no owner and holds N bytes not 0",
     kShipFile,
     [](std::int32_t, Record record,
        CheckedGame&) { return LeftInEmpty(kShipLayout, "ship_num", record); },
     Looks::kEmpty},
    {"ship_empty_number", &kShipLayout, "ship.hst", "holds number N in its place of M", kShipFile,
     [](std::int32_t number, Record record, CheckedGame&) {
       return OwnNumber(kShipLayout, "ship_num", number, record);
     },
     Looks::kEmpty},
    {"ship_count", &kShipLayout, "ship.hst",
     "its leading count is N, not the 500 (or 999) records a host's file holds", kShipFile,
     [](std::int32_t, Record file, CheckedGame&) { return LeadingCount(kShipLayout, file); },
     Looks::kFile},
    {"ship_place_copy", &kShipLayout, "ship.hst, shipxy.hst",
     "is at (X, Y) of race R, but shipxy.hst has it at (X, Y) of race R", kShipPlaceFile,
     PlaceCopy},
    {"list_hull_past_specs", &kRaceListLayout, "truehull.dat, hullspec.dat",
     "slot S holds hull N, past the M of hullspec.dat", kSpecFiles,
     [](std::int32_t, Record record, CheckedGame& game) {
       std::vector<Found> found;
       const std::optional<std::int32_t> count = game.Host().specs.RecordCount(kHullSpec);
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
    {"minefield_owner_past_11", &kMinefieldLayout, "mines.hst", "owner N is outside 1 to 11",
     kHostRules,
     [](std::int32_t, Record record, CheckedGame&) {
       return Outside(kMinefieldLayout, {"owner"}, record, 1, kRaceCount);
     }},
    {"minefield_without_units", &kMinefieldLayout, "mines.hst", "has an owner and units N",
     kHostRules,
     [](std::int32_t, Record record, CheckedGame&) {
       const std::int32_t units = Number(kMinefieldLayout, "units", record);
       return One(units <= 0, "units", [&] { return "has an owner and units " + Text(units); });
     }},
    {"minefield_outside_galaxy", &kMinefieldLayout, "mines.hst", "x or y N is outside 0 to 4000",
     kHostRules,
     [](std::int32_t, Record record, CheckedGame&) {
       return Outside(kMinefieldLayout, {"x", "y"}, record, 0, kGalaxyEdge);
     }},
    {"web_of_other_race", &kMinefieldLayout, "mines.hst",
     "is a web minefield of race N: only race 7 lays webs", kHostRules,
     [](std::int32_t, Record record, CheckedGame&) {
       const std::int32_t owner = Number(kMinefieldLayout, "owner", record);
       return One(Number(kMinefieldLayout, "type", record) == kWebMinefield && owner != kWebRace,
                  "type", [&] { return "is a web minefield of race " + Text(owner) + ": only race 7 lays webs"; });
     }},
    {"minefield_units_past_host", &kMinefieldLayout, "mines.hst",
     "units N are past the 22500 of the largest field a host keeps", kHostRules,
     [](std::int32_t, Record record, CheckedGame&) {
       const std::int32_t units = Number(kMinefieldLayout, "units", record);
       return One(units > kMostMineUnits, "units", [&] { return "units " + Text(units) + " are past the " + Text(kMostMineUnits) +
                      " of the largest field a host keeps"; });
     }},
    {"storm_without_radius", &kStormLayout, "grey.hst", "has voltage N and radius 0", kHostRules,
     [](std::int32_t, Record record, CheckedGame&) {
       return One(Number(kStormLayout, "radius", record) == 0, "radius", [&] { return "has voltage " + Text(Number(kStormLayout, "voltage", record)) +
                      " and radius 0"; });
     }},
    {"playing_without_anything", &kPlayerLayout, "gen.hst, pdata.hst, ship.hst, bdata.hst, race.nm",
     "is playing, and race N (its name) owns no planet, ship or starbase", kHostRules,
     [](std::int32_t number, Record record, CheckedGame& game) {
       if (Number(kPlayerLayout, "playing", record) != 1) return std::vector<Found>{};
       return One(OwnsAnything(number, game) == false, "playing",
                  "is playing, and race " + Text(number) + " (" + RaceName(number, game) +
                      ") owns no planet, ship or starbase");
     }},
};

}  // namespace

std::span<const std::uint8_t> CheckedGame::Record(const RecordLayout& layout, std::int32_t number) {
  const auto changed = changed_.find({&layout, number});
  if (changed != changed_.end()) return changed->second;
  const KindRecords* records = game_.Records(layout);
  if (records == nullptr || number < 1 || number > records->Held()) return {};
  return records->Record(number);
}

std::optional<std::int32_t> CheckedGame::Held(const RecordLayout& layout) {
  const KindRecords* records = game_.Records(layout);
  if (records == nullptr) return std::nullopt;
  return records->Held();
}

void CheckedGame::Changed(const RecordLayout& layout, std::int32_t number,
                          std::span<const std::uint8_t> bytes) {
  changed_[{&layout, number}] = bytes;
}

bool LooksAt(const CheckRule& rule, std::span<const std::uint8_t> record) {
  switch (rule.looks) {
    case Looks::kHeld:
      return HoldsRecord(*rule.layout, record);
    case Looks::kEmpty:
      return !record.empty() && !HoldsRecord(*rule.layout, record);
    case Looks::kFile:
      return false;
  }
  return false;
}

std::vector<std::pair<const CheckRule*, Found>> FindingsOf(const RecordLayout& layout,
                                                           std::int32_t number,
                                                           std::span<const std::uint8_t> record,
                                                           CheckedGame& game) {
  std::vector<std::pair<const CheckRule*, Found>> findings;
  // Whether the record holds anything, asked once of all the kind's rules.
  std::optional<bool> held;
  for (const CheckRule& rule : kRules) {
    if (rule.layout != &layout || rule.looks == Looks::kFile) continue;
    if (!held) held = HoldsRecord(layout, record);
    if (rule.looks == Looks::kHeld ? !*held : record.empty() || *held) continue;
    for (Found& found : rule.find(number, record, game))
      findings.emplace_back(&rule, std::move(found));
  }
  return findings;
}

std::span<const CheckRule> CheckRules() {
  return kRules;
}

}  // namespace tarnwick
