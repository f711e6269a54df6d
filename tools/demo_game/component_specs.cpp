/*
 * Builds the hull, engine, beam and torpedo files as fixed-size records in which only the name is
 * filled in and the other bytes stay 0. Hull names are put together from a class and a role, while
 * the other three files pass a list of names to NamedRecords. RecordWriter does the writing and
 * pads the names with spaces.
 */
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
    // Roles change fastest: index 0 is "Tern Class Scout", index 7 "Plover Class Scout" and index
    // 104 "Albatross Class Heavy Carrier".
    const std::string name = std::string(kHullClasses[hull / kHullRoles.size()]) + " Class " +
                             std::string(kHullRoles[hull % kHullRoles.size()]);
    RecordWriter(bytes, hull * kHullSize).Text(0, name, kHullNameWidth);
  }
  // Hull numbers count from 1, so hull 5 is the record at byte 240. This text is exactly 30 bytes
  // and replaces the whole generated name. The literal is split after \x9b because the digits 31
  // would otherwise be read as part of the hex escape.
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
