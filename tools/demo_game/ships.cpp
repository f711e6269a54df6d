#include "ships.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "demo_random.h"
#include "landmarks.h"
#include "names_files.h"
#include "planets.h"
#include "race_lists.h"

namespace tarnwick::demo {

namespace {

// Offsets in a ship record.
constexpr std::size_t kNumber = 0;
constexpr std::size_t kRace = 2;
constexpr std::size_t kFriendlyCode = 4;
constexpr std::size_t kX = 13;
constexpr std::size_t kY = 15;
constexpr std::size_t kEngine = 17;
constexpr std::size_t kHull = 19;
constexpr std::size_t kBeamType = 21;
constexpr std::size_t kBeams = 23;
constexpr std::size_t kFighterBays = 25;
constexpr std::size_t kTorpedoType = 27;
constexpr std::size_t kAmmunition = 29;
constexpr std::size_t kTubes = 31;
constexpr std::size_t kMission = 33;
constexpr std::size_t kEnemy = 35;
constexpr std::size_t kCrew = 41;
constexpr std::size_t kColonists = 43;
constexpr std::size_t kName = 45;
constexpr std::size_t kFuel = 65;
constexpr std::size_t kTritanium = 67;
constexpr std::size_t kDuranium = 69;
constexpr std::size_t kMolybdenum = 71;
constexpr std::size_t kSupplies = 73;
constexpr std::size_t kMoney = 105;
constexpr std::size_t kIntercept = 103;

constexpr int kTowMission = 7;
constexpr int kInterceptMission = 8;

// The name ends where the fuel word begins, 45 + 20 = 65, so a larger width would overwrite kFuel.
// The longest random name, such as "Northern Meridian", takes 17 bytes and is padded.
constexpr std::size_t kNameWidth = 20;

enum class ShipRole { kWarship, kCarrier, kScout, kFreighter };

// Offsets of a hull's figures in hullspec.dat.
constexpr std::size_t kHullSize = 60;
constexpr std::size_t kHullFuel = 40;
constexpr std::size_t kHullCrew = 42;
constexpr std::size_t kHullCargo = 50;
constexpr std::size_t kHullBays = 52;
constexpr std::size_t kHullTubes = 54;
constexpr std::size_t kHullBeams = 56;
constexpr std::size_t kHullMass = 46;

constexpr std::array<std::string_view, 12> kNameFirst = {"Quiet",  "Amber",  "Salt",    "Iron",
                                                         "Willow", "Copper", "Distant", "Lucky",
                                                         "Silver", "Brave",  "Hollow",  "Northern"};
constexpr std::array<std::string_view, 12> kNameSecond = {
    "Lantern", "Meridian", "Harbour", "Promise", "Wanderer", "Thistle",
    "Anvil",   "Orchard",  "Beacon",  "Tide",    "Compass",  "Kettle"};

// The writer keeps a reference to bytes, so the vector must outlive it. Passing the writer by
// value still writes into the same file.
RecordWriter Ship(Bytes& bytes, int number) {
  return {bytes, HostRecordStart(number, kShipSize)};
}

std::string RandomName(DemoRandom& random) {
  return std::string(kNameFirst[random.Below(static_cast<int>(kNameFirst.size()))]) + " " +
         std::string(kNameSecond[random.Below(static_cast<int>(kNameSecond.size()))]);
}

// Missions of the game's table, now and then one past its end.
int RandomMission(DemoRandom& random) {
  return random.Chance(4) ? random.Between(16, 30) : random.Between(0, 15);
}

// What a hull allows a ship, as hullspec.dat gives it.
struct HullRoom {
  int fuel, crew, cargo, bays, tubes, beams;

  ShipRole Role() const {
    if (bays > 0) return ShipRole::kCarrier;
    if (tubes > 0) return ShipRole::kWarship;
    return beams > 0 ? ShipRole::kScout : ShipRole::kFreighter;
  }
};

HullRoom RoomOf(const Bytes& hull_specs, int hull) {
  const auto figure = [&](std::size_t offset) {
    return ReadWord(hull_specs, static_cast<std::size_t>(hull - 1) * kHullSize + offset);
  };
  return {figure(kHullFuel), figure(kHullCrew),  figure(kHullCargo),
          figure(kHullBays), figure(kHullTubes), figure(kHullBeams)};
}

// Shares of the hull's cargo room, each taken from what the ones before left.
class CargoHold {
 public:
  CargoHold(int room, DemoRandom& random) : left_(room), random_(random) {}
  int Take(int most) {
    const int taken = random_.Between(0, std::min(most, left_));
    left_ -= taken;
    return taken;
  }

 private:
  int left_;
  DemoRandom& random_;
};

// Weapons within the hull's mounts; a freighter's hull has none.
void FillArmament(RecordWriter ship, const HullRoom& hull, CargoHold& hold, DemoRandom& random) {
  if (hull.beams > 0) {
    ship.Word(kBeamType, random.Between(1, 10));
    ship.Word(kBeams, random.Between(1, hull.beams));
  }
  if (hull.bays > 0) {
    ship.Word(kFighterBays, random.Between(1, hull.bays));
    ship.Word(kAmmunition, hold.Take(120));
  } else if (hull.tubes > 0) {
    ship.Word(kTorpedoType, random.Between(1, 10));
    ship.Word(kTubes, random.Between(1, hull.tubes));
    ship.Word(kAmmunition, hold.Take(80));
  }
}

// A hull of the race's list, of the role where one is asked for and the list holds one.
int ChooseHull(const std::vector<int>& hulls, const Bytes& hull_specs, std::optional<ShipRole> role,
               DemoRandom& random) {
  std::vector<int> fitting;
  for (const int hull : hulls) {
    if (!role || RoomOf(hull_specs, hull).Role() == *role) fitting.push_back(hull);
  }
  const std::vector<int>& from = fitting.empty() ? hulls : fitting;
  return from[random.Below(static_cast<int>(from.size()))];
}

// A ship as a host's game holds one: a hull of its race's list, and weapons, crew, fuel
// and cargo within that hull's room.
void FillShip(RecordWriter ship, int number, int race, std::optional<ShipRole> role,
              const Bytes& race_lists, const Bytes& hull_specs, DemoRandom& random) {
  ship.Clear(kShipSize);
  const int hull_number = ChooseHull(RaceHulls(race_lists, race), hull_specs, role, random);
  const HullRoom hull = RoomOf(hull_specs, hull_number);
  CargoHold hold(hull.cargo, random);
  ship.Word(kNumber, number);
  ship.Word(kRace, race);
  ship.Text(kFriendlyCode, random.Text("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 3), 3);
  ship.Byte(kEngine, random.Between(1, 9));
  ship.Word(kHull, hull_number);
  FillArmament(ship, hull, hold, random);
  ship.Word(kMission, RandomMission(random));
  ship.Word(kEnemy, random.Chance(70) ? 0 : random.Between(1, kRaces));
  ship.Word(kCrew, random.Between(1, hull.crew));
  ship.Word(kColonists, hull.Role() == ShipRole::kFreighter ? hold.Take(1200) : 0);
  ship.Text(kName, RandomName(random), kNameWidth);
  ship.Word(kFuel, random.Between(0, hull.fuel));
  ship.Word(kTritanium, hold.Take(300));
  ship.Word(kDuranium, hold.Take(300));
  ship.Word(kMolybdenum, hold.Take(300));
  ship.Word(kSupplies, hold.Take(500));
  ship.Word(kMoney, random.Between(0, 2000));
}

void MakeLandmarks(Bytes& bytes, const Bytes& race_lists, const Bytes& hull_specs,
                   DemoRandom& random) {
  const auto landmark = [&](int number, ShipRole role, int race) {
    FillShip(Ship(bytes, number), number, race, role, race_lists, hull_specs, random);
    return Ship(bytes, number);
  };
  const auto any_race = [&random] { return random.Between(1, kRaces); };
  // The warship orbits race 1's colony, as one of its own.
  landmark(kShipWarship, ShipRole::kWarship, 1);
  landmark(kShipCarrier, ShipRole::kCarrier, any_race());
  landmark(kShipFreighter, ShipRole::kFreighter, any_race());
  Ship(bytes, kShipUnused).Clear(kShipSize);

  landmark(kShipOddName, ShipRole::kWarship, any_race())
      .Text(kName, "\x82toile du Nord \xDB\xDB", kNameWidth);
  landmark(kShipUnknownMission, ShipRole::kWarship, any_race()).Word(kMission, 20);

  // A host keeps a ship's name as its player typed it, whatever the bytes.
  landmark(kShipHostileName, ShipRole::kWarship, any_race())
      .Text(kName, "\x1b]0;OWNED\x07\x1b[2J\x9b\t\x80\xff\n\r", kNameWidth);
}

// The next ship in use after number, from the first again past the last.
int NextInUse(const Bytes& bytes, int number, int ships) {
  for (int step = 1; step < ships; ++step) {
    const int other = (number - 1 + step) % ships + 1;
    if (ReadWord(bytes, HostRecordStart(other, kShipSize) + kNumber) != 0) return other;
  }
  return number;
}

// A host's ship intercepts a ship that exists, and tows only one at its own place; the
// ships lie apart, so a drawn tow is no mission.
void TargetTheMissions(Bytes& bytes, int ships) {
  for (int number = 1; number <= ships; ++number) {
    RecordWriter ship = Ship(bytes, number);
    if (ship.ReadWord(kNumber) == 0) continue;
    if (ship.ReadWord(kMission) == kTowMission) {
      ship.Word(kMission, 0);
    } else if (ship.ReadWord(kMission) == kInterceptMission) {
      ship.Word(kIntercept, NextInUse(bytes, number, ships));
    }
  }
}

// One ship at a planet's place and one between planets.
void PlaceLandmarks(Bytes& bytes, const Bytes& places) {
  const Place colony = PlanetPlace(places, kPlanetColony);
  RecordWriter at_planet = Ship(bytes, kShipAtPlanet);
  at_planet.Word(kX, colony.x);
  at_planet.Word(kY, colony.y);
  RecordWriter off_planet = Ship(bytes, kShipOffPlanet);
  off_planet.Word(kX, 990);
  off_planet.Word(kY, 990);
}

bool Near(Place a, Place b) {
  constexpr int kApart = 25;
  return std::abs(a.x - b.x) < kApart && std::abs(a.y - b.y) < kApart;
}

// Every other ship in use in space among the planets, clear of each planet and of each
// other ship, so that the map shows each marker whole. Its own generator leaves the ships'
// other values as they are.
void PlaceTheOthers(Bytes& bytes, const Bytes& places, int ships) {
  DemoRandom random(0x706c61636573ULL);
  std::vector<Place> taken;
  Place low = PlanetPlace(places, 1), high = low;
  for (int planet = 1; planet <= kPlanets; ++planet) {
    const Place place = PlanetPlace(places, planet);
    taken.push_back(place);
    low = {std::min(low.x, place.x), std::min(low.y, place.y)};
    high = {std::max(high.x, place.x), std::max(high.y, place.y)};
  }
  const auto place_of = [&bytes](int number) {
    const RecordWriter ship = Ship(bytes, number);
    return Place{ship.ReadWord(kX), ship.ReadWord(kY)};
  };
  taken.push_back(place_of(kShipOffPlanet));
  for (int number = 1; number <= ships; ++number) {
    RecordWriter ship = Ship(bytes, number);
    if (ship.ReadWord(kNumber) == 0 || number == kShipAtPlanet || number == kShipOffPlanet) {
      continue;
    }
    Place place;
    do {
      place = {random.Between(low.x, high.x), random.Between(low.y, high.y)};
    } while (std::any_of(taken.begin(), taken.end(),
                         [place](Place other) { return Near(place, other); }));
    taken.push_back(place);
    ship.Word(kX, place.x);
    ship.Word(kY, place.y);
  }
}

}  // namespace

Bytes MakeShips(const Bytes& race_lists, const Bytes& hull_specs, const Bytes& places, int ships) {
  DemoRandom random(0x73686970ULL);
  Bytes bytes = BlankHostFile(ships, kShipSize, false);
  const auto fill = [&](int first, int last, DemoRandom& from) {
    for (int number = first; number <= last; ++number) {
      if (!from.Chance(33)) continue;
      FillShip(Ship(bytes, number), number, from.Between(1, kRaces), std::nullopt, race_lists,
               hull_specs, from);
    }
  };
  fill(1, std::min(ships, kShips), random);
  MakeLandmarks(bytes, race_lists, hull_specs, random);
  // A bigger game's first 500 ships are the usual game's, so that the two compare.
  DemoRandom more(0x6d6f7265ULL);
  fill(kShips + 1, ships, more);
  PlaceLandmarks(bytes, places);
  PlaceTheOthers(bytes, places, ships);
  TargetTheMissions(bytes, ships);
  NumberRecords(bytes, ships, kShipSize);
  return bytes;
}

Bytes MakeShipPlaces(const Bytes& ships, const Bytes& hull_specs) {
  constexpr std::size_t kEntrySize = 8;
  const int count = ReadWord(ships, 0);
  Bytes bytes(static_cast<std::size_t>(count) * kEntrySize, 0);
  for (int number = 1; number <= count; ++number) {
    const std::size_t ship = HostRecordStart(number, kShipSize);
    const int race = ReadWord(ships, ship + kRace);
    if (race == 0) continue;
    RecordWriter entry(bytes, static_cast<std::size_t>(number - 1) * kEntrySize);
    entry.Word(0, ReadWord(ships, ship + kX));
    entry.Word(2, ReadWord(ships, ship + kY));
    entry.Word(4, race);
    const int hull = ReadWord(ships, ship + kHull);
    if (hull >= 1 && static_cast<std::size_t>(hull) * kHullSize <= hull_specs.size()) {
      entry.Word(6,
                 ReadWord(hull_specs, static_cast<std::size_t>(hull - 1) * kHullSize + kHullMass));
    }
  }
  return bytes;
}

}  // namespace tarnwick::demo
