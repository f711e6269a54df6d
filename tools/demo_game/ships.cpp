/*
 * Builds the bytes of ship.hst in three passes over one buffer: a random fill, then the landmark
 * ships, which replace whatever the fill put in their records, then the map positions of two
 * ships. FillShip clears a record before writing it, so the passes must keep this order, or the
 * names, missions and places set by hand would be lost. All draws come from one generator with a
 * fixed seed, so a draw added, dropped or moved changes the ships drawn after it.
 */
#include "ships.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "demo_random.h"
#include "landmarks.h"
#include "names_files.h"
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

// The name ends where the fuel word begins, 45 + 20 = 65, so a larger width would overwrite kFuel.
// The longest random name, such as "Northern Meridian", takes 17 bytes and is padded.
constexpr std::size_t kNameWidth = 20;

enum class ShipRole { kWarship, kCarrier, kFreighter };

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

// Relies on FillShip having cleared the record: the words skipped here stay zero, all of them for
// a freighter. Carriers get bays and other warships get tubes, never both, because the single
// ammunition word serves whichever of the two the ship has.
void FillArmament(RecordWriter ship, ShipRole role, DemoRandom& random) {
  if (role == ShipRole::kFreighter) return;
  ship.Word(kBeamType, random.Between(1, 10));
  ship.Word(kBeams, random.Between(1, 10));
  if (role == ShipRole::kCarrier) {
    ship.Word(kFighterBays, random.Between(1, 10));
    ship.Word(kAmmunition, random.Between(0, 120));
  } else {
    ship.Word(kTorpedoType, random.Between(1, 10));
    ship.Word(kTubes, random.Between(1, 10));
    ship.Word(kAmmunition, random.Between(0, 80));
  }
}

// Fills all of a used record except its x and y, which stay zero until PlaceLandmarks sets them.
void FillShip(RecordWriter ship, int number, ShipRole role, const Bytes& race_lists,
              DemoRandom& random) {
  // A landmark's record may already hold a random ship of another role. Without this, a carrier
  // refilled as a freighter would keep its beams and fighter bays.
  ship.Clear(kShipSize);
  const int race = random.Between(1, kRaces);
  const std::vector<int> hulls = RaceHulls(race_lists, race);
  ship.Word(kNumber, number);
  ship.Word(kRace, race);
  ship.Text(kFriendlyCode, random.Text("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 3), 3);
  // One byte at 17; the byte at 18 stays zero from the clearing, and the hull word starts at 19.
  ship.Byte(kEngine, random.Between(1, 9));
  // The race's list must hold at least one hull, since the draw is used as an index into it.
  ship.Word(kHull, hulls[random.Below(static_cast<int>(hulls.size()))]);
  FillArmament(ship, role, random);
  ship.Word(kMission, RandomMission(random));
  ship.Word(kEnemy, random.Chance(70) ? 0 : random.Between(1, kRaces));
  ship.Word(kCrew, random.Between(2, 800));
  ship.Word(kColonists, role == ShipRole::kFreighter ? random.Between(0, 1200) : 0);
  ship.Text(kName, RandomName(random), kNameWidth);
  ship.Word(kFuel, random.Between(0, 900));
  ship.Word(kTritanium, random.Between(0, 300));
  ship.Word(kDuranium, random.Between(0, 300));
  ship.Word(kMolybdenum, random.Between(0, 300));
  ship.Word(kSupplies, random.Between(0, 500));
  ship.Word(kMoney, random.Between(0, 2000));
}

// A roll of 0 to 5 gives a warship, 6 or 7 a carrier, and 8 or 9 a freighter: six, two and two in
// ten.
ShipRole RandomRole(DemoRandom& random) {
  const int roll = random.Below(10);
  if (roll < 6) return ShipRole::kWarship;
  return roll < 8 ? ShipRole::kCarrier : ShipRole::kFreighter;
}

void MakeLandmarks(Bytes& bytes, const Bytes& race_lists, DemoRandom& random) {
  FillShip(Ship(bytes, kShipWarship), kShipWarship, ShipRole::kWarship, race_lists, random);
  FillShip(Ship(bytes, kShipCarrier), kShipCarrier, ShipRole::kCarrier, race_lists, random);
  FillShip(Ship(bytes, kShipFreighter), kShipFreighter, ShipRole::kFreighter, race_lists, random);
  // The random fill may have used this record, so it is zeroed again to make sure one is known to
  // be empty.
  Ship(bytes, kShipUnused).Clear(kShipSize);

  RecordWriter odd_name = Ship(bytes, kShipOddName);
  FillShip(odd_name, kShipOddName, ShipRole::kWarship, race_lists, random);
  // Replaces the random name whole, since Text pads the rest of the 20 bytes with blanks. It holds
  // bytes above 0x7F, which the random names lack.
  odd_name.Text(kName, "\x82toile du Nord \xDB\xDB", kNameWidth);

  RecordWriter odd_code = Ship(bytes, kShipOddFriendlyCode);
  FillShip(odd_code, kShipOddFriendlyCode, ShipRole::kFreighter, race_lists, random);
  odd_code.Text(kFriendlyCode, "Q\x82\xDB", 3);

  RecordWriter lost = Ship(bytes, kShipUnknownMission);
  FillShip(lost, kShipUnknownMission, ShipRole::kWarship, race_lists, random);
  // Fixes a mission above 15, which RandomMission gives only now and then, so that one such ship
  // is certain to exist.
  lost.Word(kMission, 20);

  RecordWriter hostile = Ship(bytes, kShipHostileName);
  FillShip(hostile, kShipHostileName, ShipRole::kWarship, race_lists, random);
  // Control and escape bytes that come to exactly 20, so no padding follows and the name's last
  // byte is a carriage return.
  hostile.Text(kName, "\x1b]0;OWNED\x07\x1b[2J\x9b\t\x80\xff\n\r", kNameWidth);
  hostile.Text(kFriendlyCode, "\x1b]\x9b", 3);
  hostile.Word(kHull, kHullHostileName);
}

// One ship at a planet's place and one between planets; every other stays at 0, 0.
void PlaceLandmarks(Bytes& bytes, const Bytes& places) {
  const Place colony = PlanetPlace(places, kPlanetColony);
  RecordWriter at_planet = Ship(bytes, kShipAtPlanet);
  at_planet.Word(kX, colony.x);
  at_planet.Word(kY, colony.y);
  RecordWriter off_planet = Ship(bytes, kShipOffPlanet);
  off_planet.Word(kX, 990);
  off_planet.Word(kY, 990);
}

}  // namespace

Bytes MakeShips(const Bytes& race_lists, const Bytes& places) {
  DemoRandom random(0x73686970ULL);
  Bytes bytes = BlankHostFile(kShips, kShipSize, false);
  for (int number = 1; number <= kShips; ++number) {
    // An unused number costs one draw and keeps its record zeroed, so record positions still match
    // ship numbers.
    if (!random.Chance(33)) continue;
    FillShip(Ship(bytes, number), number, RandomRole(random), race_lists, random);
  }
  MakeLandmarks(bytes, race_lists, random);
  PlaceLandmarks(bytes, places);
  return bytes;
}

}  // namespace tarnwick::demo
