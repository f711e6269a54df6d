/*
 * Generates the planet names, the planet places and the race names, and reads a place back for
 * code that needs a planet's position. Names and places each have a generator with a fixed seed,
 * so a change to the draws of one leaves the other as it was. None of these files starts with a
 * record count.
 */
#include "names_files.h"

#include <array>
#include <string>
#include <string_view>

#include "demo_random.h"
#include "landmarks.h"
#include "planets.h"

namespace tarnwick::demo {

namespace {

constexpr std::array<std::string_view, 16> kSyllables = {"ka", "lo",  "ven", "ri", "dor", "sa",
                                                         "mi", "tur", "el",  "no", "qua", "zen",
                                                         "ba", "ith", "or",  "ul"};

// 25 planets to a row, each in a square of its own, 80 light years wide.
constexpr int kPerRow = 25;
// The random shift stays below half a square, 0 to 39, so planets in neighbouring squares are at
// least 41 apart in x or y.
constexpr int kSquare = 80;
// Keeps planets clear of 0, 0 and of 990, 990, where the landmark ship between planets stands.
constexpr int kFirstPlace = 1000;

// Escapes, a bell, a C1 control and bytes from 0x80 up, as in a ship's hostile name.
const std::string kHostilePlanetName =
    "\x1b]0;PWN\x07"
    "\x1b[H\x9b"
    "2J\xe9\xff";

struct RaceName {
  std::string_view long_name;
  std::string_view short_name;
  std::string_view adjective;
};

constexpr std::array<RaceName, 11> kRaceNames = {{
    {"The Amber Concord", "Amber Concord", "Amber"},
    {"The Reed Dominion", "Reed Dominion", "Reed"},
    {"The Skyward Assembly", "Skyward", "Skyward"},
    {"The Iron Directorate", "Directorate", "Iron"},
    {"The Freebooters of Tal", "Freebooters", "Tallish"},
    {"The Lattice Collective", "Lattice", "Lattice"},
    {"The Glass Choir", "Glass Choir", "Glass"},
    {"The Old Crown", "Old Crown", "Crown"},
    {"The Foundry Minds", "Foundry", "Foundry"},
    {"The Unbound Fleets", "Unbound", "Unbound"},
    {"The Frontier Holds", "Frontier", "Frontier"},
}};

}  // namespace

Bytes MakePlanetNames() {
  Bytes names(kPlanets * kPlanetNameSize, ' ');
  DemoRandom random(0x706c616e65746e6dULL);
  for (int planet = 1; planet <= kPlanets; ++planet) {
    std::string name;
    const int syllables = random.Between(2, 4);
    for (int i = 0; i < syllables; ++i) {
      // At most four syllables of three letters, 12 characters, which fits the 20 of the field.
      name += kSyllables[random.Below(static_cast<int>(kSyllables.size()))];
    }
    // Works only while the syllables start with a lower-case ASCII letter.
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    // Replaced after the draws, so the names of later planets don't depend on which planet is the
    // landmark.
    if (planet == kPlanetHostileName) name = kHostilePlanetName;
    RecordWriter(names, (planet - 1) * kPlanetNameSize).Text(0, name, kPlanetNameSize);
  }
  return names;
}

Bytes MakePlanetPlaces() {
  Bytes places(kPlanets * kPlaceSize, 0);
  DemoRandom random(0x7879706c616eULL);
  for (int planet = 1; planet <= kPlanets; ++planet) {
    RecordWriter place(places, (planet - 1) * kPlaceSize);
    // Planet 27 has index 26, which is column 1 and row 1, so its x and y both fall between 1080
    // and 1119.
    place.Word(0, kFirstPlace + (planet - 1) % kPerRow * kSquare + random.Below(kSquare / 2));
    place.Word(2, kFirstPlace + (planet - 1) / kPerRow * kSquare + random.Below(kSquare / 2));
  }
  return places;
}

Bytes MakeRaceNames() {
  constexpr std::size_t kLong = 30;
  constexpr std::size_t kShort = 20;
  constexpr std::size_t kAdjective = 12;
  const std::size_t races = kRaceNames.size();
  Bytes names(races * (kLong + kShort + kAdjective), ' ');
  RecordWriter file(names, 0);
  // The file holds three blocks, not one record for each race: long names from byte 0, short names
  // from 330, adjectives from 550. Race 2 therefore has its parts at 30, 350 and 562.
  for (std::size_t race = 0; race < races; ++race) {
    file.Text(race * kLong, kRaceNames[race].long_name, kLong);
    file.Text(races * kLong + race * kShort, kRaceNames[race].short_name, kShort);
    file.Text(races * (kLong + kShort) + race * kAdjective, kRaceNames[race].adjective, kAdjective);
  }
  return names;
}

// Planets count from 1; 0 would give an offset far outside the file.
Place PlanetPlace(const Bytes& places, int planet) {
  const std::size_t at = static_cast<std::size_t>(planet - 1) * kPlaceSize;
  return {ReadWord(places, at), ReadWord(places, at + 2)};
}

}  // namespace tarnwick::demo
