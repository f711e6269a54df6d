#include "planets.h"

#include <cmath>
#include <string>
#include <string_view>

#include "demo_random.h"
#include "landmarks.h"

namespace tarnwick::demo {

namespace {

// Offsets in a planet record. Minerals come in the order neutronium, tritanium,
// duranium, molybdenum, four bytes each on the surface and in the ground and two bytes
// each for the densities.
constexpr std::size_t kOwner = 0;
constexpr std::size_t kNumber = 2;
constexpr std::size_t kFriendlyCode = 4;
constexpr std::size_t kMines = 7;
constexpr std::size_t kFactories = 9;
constexpr std::size_t kDefence = 11;
// Four minerals of 4 bytes take 16 bytes, which leads to the clans at 29; the ground amounts run
// from 41 to 57 in the same way.
constexpr std::size_t kSurface = 13;
constexpr std::size_t kColonistClans = 29;
constexpr std::size_t kSupplies = 33;
constexpr std::size_t kMoney = 37;
constexpr std::size_t kGround = 41;
constexpr std::size_t kDensity = 57;
constexpr std::size_t kColonistTax = 65;
constexpr std::size_t kNativeTax = 67;
constexpr std::size_t kColonistHappiness = 69;
constexpr std::size_t kNativeHappiness = 71;
constexpr std::size_t kGovernment = 73;
constexpr std::size_t kNativeClans = 75;
constexpr std::size_t kNativeRace = 79;
// Holds 100 minus the temperature, so a higher byte is a colder planet: 0 stands for 100 degrees
// and 150 for -50.
constexpr std::size_t kTemperatureCode = 81;

constexpr int kAmorphous = 5;

// Numbers count from 1 and the records follow a 2-byte count, so planet 2 starts at byte 87.
RecordWriter Planet(Bytes& bytes, int number) {
  return {bytes, HostRecordStart(number, kPlanetSize)};
}

// Mostly content, with every word of the happiness scale and now and then a riot.
int RandomHappiness(DemoRandom& random) {
  // One roll picks the band: 60 in 100 get 70 to 100, 25 get 20 to 69, 10 get 0 to 19 and 5 go
  // below zero.
  const int roll = random.Below(100);
  if (roll < 60) return random.Between(70, 100);
  if (roll < 85) return random.Between(20, 69);
  if (roll < 95) return random.Between(0, 19);
  return random.Between(-60, -1);
}

void FillMinerals(RecordWriter planet, DemoRandom& random) {
  for (std::size_t mineral = 0; mineral < 4; ++mineral) {
    // About three in ten surface amounts are 0. The amount is drawn only when the chance succeeds,
    // so the number of draws differs from planet to planet.
    planet.Long(kSurface + 4 * mineral, random.Chance(70) ? random.Between(0, 3000) : 0);
    planet.Long(kGround + 4 * mineral, random.Between(0, 12000));
    planet.Word(kDensity + 2 * mineral, random.Between(0, 100));
  }
}

// The structures the host lets a colony of clans run: as many as the clans up to a step,
// then the step and the square root of the clans beyond it.
int MostStructures(int step, int clans) {
  return clans <= step ? clans : step + static_cast<int>(std::sqrt(clans - step));
}

void FillColony(RecordWriter planet, int owner, DemoRandom& random) {
  const int clans = random.Between(1, 30000);
  planet.Word(kOwner, owner);
  planet.Word(kMines, random.Between(0, MostStructures(200, clans)));
  planet.Word(kFactories, random.Between(0, MostStructures(100, clans)));
  planet.Word(kDefence, random.Between(0, MostStructures(50, clans)));
  planet.Long(kColonistClans, clans);
  planet.Long(kSupplies, random.Between(0, 4000));
  planet.Long(kMoney, random.Between(0, 9000));
  planet.Word(kColonistTax, random.Between(0, 20));
  planet.Word(kColonistHappiness, RandomHappiness(random));
}

// Call this after FillColony when the planet is to have an owner, because the native tax depends
// on the owner word already in the record.
void FillNatives(RecordWriter planet, int race, int government, DemoRandom& random) {
  planet.Word(kNativeRace, race);
  planet.Word(kGovernment, government);
  planet.Long(kNativeClans, random.Between(500, 90000));
  planet.Word(kNativeHappiness, RandomHappiness(random));
  // Without an owner nobody collects tax, and the field keeps its 0.
  if (planet.ReadWord(kOwner) != 0) planet.Word(kNativeTax, random.Between(0, 20));
}

// What every planet has, owned or not: its number, a friendly code, minerals, a climate.
void FillWorld(RecordWriter planet, int number, DemoRandom& random) {
  planet.Word(kNumber, number);
  planet.Text(kFriendlyCode,
              random.Text("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuvwxyz", 3), 3);
  FillMinerals(planet, random);
  planet.Byte(kTemperatureCode, 100 - random.Between(0, 100));
}

void FillRandomPlanet(RecordWriter planet, int number, DemoRandom& random) {
  FillWorld(planet, number, random);
  // Colony and natives are drawn independently, so owned and unowned planets occur both with and
  // without natives.
  if (random.Chance(55)) FillColony(planet, random.Between(1, 11), random);
  // Amorphous natives come up in about 24 of 100 native planets: 15 directly, and a ninth of the
  // other 85.
  if (random.Chance(55)) {
    // Amorphous natives are the target of a bulk change, so there are plenty of them.
    const int race = random.Chance(15) ? kAmorphous : random.Between(1, 9);
    FillNatives(planet, race, random.Between(1, 9), random);
  }
}

// A landmark starts from a fresh planet, so nothing of its random colony or natives stays.
RecordWriter FreshPlanet(Bytes& bytes, int number, DemoRandom& random) {
  // The Fill functions touch only their own fields, so without the clearing an unowned landmark
  // could keep the owner and mines of the random planet before it.
  Planet(bytes, number).Clear(kPlanetSize);
  FillWorld(Planet(bytes, number), number, random);
  return Planet(bytes, number);
}

void MakeLandmarks(Bytes& bytes, DemoRandom& random) {
  RecordWriter colony = FreshPlanet(bytes, kPlanetColony, random);
  FillColony(colony, 1, random);
  FillNatives(colony, 1, 6, random);
  colony.Word(kColonistHappiness, 95);
  colony.Word(kNativeHappiness, 80);

  RecordWriter wild = FreshPlanet(bytes, kPlanetWildAmorphous, random);
  FillNatives(wild, kAmorphous, 3, random);

  RecordWriter unhappy = FreshPlanet(bytes, kPlanetUnhappy, random);
  FillColony(unhappy, 4, random);
  FillNatives(unhappy, 7, 2, random);
  unhappy.Word(kColonistHappiness, -10);
  unhappy.Word(kNativeHappiness, -300);

  Planet(bytes, kPlanetHottest).Byte(kTemperatureCode, 0);
  Planet(bytes, kPlanetColdest).Byte(kTemperatureCode, 100);
}

}  // namespace

Bytes MakePlanets() {
  DemoRandom random(0x7064617461ULL);
  Bytes bytes = BlankHostFile(kPlanets, kPlanetSize, false);
  for (int number = 1; number <= kPlanets; ++number) {
    FillRandomPlanet(Planet(bytes, number), number, random);
  }
  // Must follow the loop, which would write random planets over the landmarks.
  MakeLandmarks(bytes, random);
  return bytes;
}

// Returns 0 for a planet without an owner.
int PlanetOwner(const Bytes& planets, int number) {
  return ReadWord(planets, HostRecordStart(number, kPlanetSize) + kOwner);
}

}  // namespace tarnwick::demo
