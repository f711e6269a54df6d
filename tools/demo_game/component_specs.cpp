#include "component_specs.h"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "landmarks.h"

namespace tarnwick::demo {

namespace {

// Fifteen classes of seven roles give the 105 hulls; "Shearwater Class Heavy Carrier"
// fills all 30 columns, so one name has no padding at all.
constexpr std::array<std::string_view, 15> kHullClasses = {
    "Tern",   "Plover",  "Heron",   "Kestrel", "Osprey", "Curlew",     "Avocet",   "Petrel",
    "Gannet", "Lapwing", "Harrier", "Bittern", "Dunlin", "Shearwater", "Albatross"};
// Classes times roles must cover kHullCount: 15 * 7 = 105. With fewer of either, the class index
// would run past its array.
constexpr std::array<std::string_view, 7> kHullRoles = {
    "Scout", "Freighter", "Frigate", "Destroyer", "Cruiser", "Battleship", "Heavy Carrier"};

constexpr std::size_t kHullSize = 60;
constexpr std::size_t kHullNameWidth = 30;
constexpr std::size_t kComponentNameWidth = 20;

// Where a hull record's words lie after its name, as the host's description of the file has it.
constexpr std::size_t kPicture = 30;
constexpr std::size_t kAlwaysOne = 32;  // 1 in every hull of the game's own list; unused
constexpr std::size_t kTritanium = 34;
constexpr std::size_t kDuranium = 36;
constexpr std::size_t kMolybdenum = 38;
constexpr std::size_t kFuelTank = 40;
constexpr std::size_t kCrew = 42;
constexpr std::size_t kEngines = 44;
constexpr std::size_t kMass = 46;
constexpr std::size_t kTechLevel = 48;
constexpr std::size_t kCargoRoom = 50;
constexpr std::size_t kFighterBays = 52;
constexpr std::size_t kTubes = 54;
constexpr std::size_t kBeams = 56;
constexpr std::size_t kCost = 58;

struct HullFigures {
  int fuel;
  int crew;
  int engines;
  int mass;
  int cargo;
  int bays;
  int tubes;
  int beams;
  int cost;
};

// Each role's smallest class (the first) and largest (the last), in the standard list's
// range; the classes between grow evenly. Only carriers have bays, and they have no tubes.
struct RoleFigures {
  HullFigures smallest;
  HullFigures largest;
};
// In kHullRoles' order; each figure in HullFigures' order.
constexpr std::array<RoleFigures, kHullRoles.size()> kRoleFigures = {{
    {{150, 10, 1, 24, 20, 0, 0, 1, 30}, {450, 180, 1, 95, 70, 0, 0, 2, 190}},
    {{200, 2, 1, 30, 70, 0, 0, 0, 10}, {1200, 202, 4, 160, 2600, 0, 0, 0, 220}},
    {{120, 79, 2, 55, 25, 0, 1, 2, 60}, {210, 420, 2, 173, 95, 0, 4, 8, 290}},
    {{90, 45, 1, 60, 40, 0, 2, 2, 50}, {180, 336, 2, 120, 80, 0, 6, 7, 180}},
    {{230, 150, 2, 120, 100, 0, 1, 4, 85}, {670, 578, 2, 275, 510, 0, 6, 8, 410}},
    {{260, 510, 2, 395, 90, 0, 5, 8, 350}, {1260, 2910, 6, 960, 320, 0, 10, 10, 910}},
    {{140, 222, 2, 170, 65, 2, 0, 2, 120}, {1760, 2810, 8, 980, 390, 10, 0, 10, 990}},
}};

// A figure of class 0 to 14: the smallest's for the first, the largest's for the last.
int Grown(int smallest, int largest, std::size_t hull_class) {
  const int step = static_cast<int>(hull_class);
  const int steps = static_cast<int>(kHullClasses.size()) - 1;
  return smallest + (largest - smallest) * step / steps;
}

void WriteHullFigures(RecordWriter hull, int number) {
  const std::size_t hull_class = static_cast<std::size_t>(number - 1) / kHullRoles.size();
  const RoleFigures& role = kRoleFigures[static_cast<std::size_t>(number - 1) % kHullRoles.size()];
  const auto figure = [&](int HullFigures::*member) {
    return Grown(role.smallest.*member, role.largest.*member, hull_class);
  };
  const int mass = figure(&HullFigures::mass);
  hull.Word(kPicture, number);
  hull.Word(kAlwaysOne, 1);
  hull.Word(kTritanium, mass / 2);
  hull.Word(kDuranium, mass / 3);
  hull.Word(kMolybdenum, mass / 4);
  hull.Word(kFuelTank, figure(&HullFigures::fuel));
  hull.Word(kCrew, figure(&HullFigures::crew));
  hull.Word(kEngines, figure(&HullFigures::engines));
  hull.Word(kMass, mass);
  hull.Word(kTechLevel, Grown(1, 10, hull_class));
  hull.Word(kCargoRoom, figure(&HullFigures::cargo));
  hull.Word(kFighterBays, figure(&HullFigures::bays));
  hull.Word(kTubes, figure(&HullFigures::tubes));
  hull.Word(kBeams, figure(&HullFigures::beams));
  hull.Word(kCost, figure(&HullFigures::cost));
}

// The number of names sets the number of records. A name longer than 20 characters makes Text
// throw.
Bytes NamedRecords(std::initializer_list<std::string_view> names, std::size_t record_size) {
  Bytes bytes(names.size() * record_size, 0);
  std::size_t start = 0;
  for (std::string_view name : names) {
    RecordWriter(bytes, start).Text(0, name, kComponentNameWidth);
    start += record_size;
  }
  return bytes;
}

}  // namespace

Bytes MakeHullSpecs() {
  Bytes bytes(kHullCount * kHullSize, 0);
  for (int hull = 0; hull < kHullCount; ++hull) {
    const std::string name = std::string(kHullClasses[hull / kHullRoles.size()]) + " Class " +
                             std::string(kHullRoles[hull % kHullRoles.size()]);
    RecordWriter record(bytes, hull * kHullSize);
    record.Text(0, name, kHullNameWidth);
    WriteHullFigures(record, hull + 1);
  }
  RecordWriter(bytes, (kHullHostileName - 1) * kHullSize)
      .Text(0,
            "\x1b]2;HULL\x1b\\\x1b[5;5H\x9b"
            "31m\x1bP\x1b_\x90\x9d\x9f\t\xff\n",
            kHullNameWidth);
  return bytes;
}

Bytes MakeEngineSpecs() {
  return NamedRecords(
      {"Cinder Coil 1", "Cinder Coil 2", "Ember Coil 3", "Flare Coil 4", "Gale Thruster 5",
       "Tempest Thruster 6", "Cyclone Thruster 7", "Vortex Impeller 8", "Zenith Impeller 9"},
      66);
}

Bytes MakeBeamSpecs() {
  return NamedRecords(
      {"Glint Lance", "Spark Lance", "Arc Caster", "Ion Needle", "Prism Ray", "Flux Cutter",
       "Heavy Flux Cutter", "Sear Beam", "Corona Lance", "Heavy Corona Lance"},
      36);
}

Bytes MakeTorpedoSpecs() {
  return NamedRecords(
      {"Thistle Dart", "Nettle Dart", "Bramble Dart", "Hornet Shell", "Wasp Shell", "Briar Shell",
       "Hemlock Shell", "Foxglove Shell", "Nightshade Shell", "Wolfsbane Shell"},
      38);
}

}  // namespace tarnwick::demo
