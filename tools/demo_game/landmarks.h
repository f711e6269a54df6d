// Records of the demo game made on purpose to show one screen case each; the rest is
// varied at random. A tester starts with these.
#pragma once

namespace tarnwick::demo {

// Planets (pdata.hst).
inline constexpr int kPlanetColony = 1;         // race 1, humanoid natives, a monarchy
inline constexpr int kPlanetWildAmorphous = 2;  // no owner, amorphous natives
inline constexpr int kPlanetUnhappy = 7;        // colonists -10, natives -300: "Fighting"
inline constexpr int kPlanetHottest = 31;       // temperature byte 0: 100
inline constexpr int kPlanetColdest = 32;       // temperature byte 100: 0
// Planet names (planet.nm): one that would steer a terminal if sent raw.
inline constexpr int kPlanetHostileName = 40;

// Ships (ship.hst).
inline constexpr int kShipWarship = 1;         // beams and torpedoes
inline constexpr int kShipCarrier = 2;         // fighter bays, no torpedoes
inline constexpr int kShipFreighter = 3;       // no weapons: beam and torpedo "None"
inline constexpr int kShipUnused = 4;          // all zero
inline constexpr int kShipOddName = 5;         // name with 0x82 and 0xDB
inline constexpr int kShipUnknownMission = 9;  // mission 20
// A name that would steer a terminal if sent raw: escape sequences (set the title, clear the
// screen), a C1 control 0x9B, a tab, line ends and bytes from 0x80 up.
inline constexpr int kShipHostileName = 10;
// Places (the ships' x and y, xyplan.dat): a ship at a planet's place, and one between
// planets; every other ship in use lies in space clear of the planets and of each other.
inline constexpr int kShipAtPlanet = kShipWarship;   // at kPlanetColony
inline constexpr int kShipOffPlanet = kShipCarrier;  // at 990, 990

// Starbases (bdata.hst), at planets that the planet landmarks give an owner.
inline constexpr int kBaseStocked = kPlanetColony;   // every storage column in use
inline constexpr int kBaseDamaged = kPlanetUnhappy;  // damage 45

// Hull names (hullspec.dat).
// A name that would steer a terminal, as kShipHostileName's; in no race's list, so that the
// lists and the report show none of it.
inline constexpr int kHullHostileName = 5;

// Race ship lists (truehull.dat).
inline constexpr int kRaceWithGap = 2;        // slot 6 empty between filled slots
inline constexpr int kRaceWithFullList = 11;  // all 20 slots filled, hull 105 last

}  // namespace tarnwick::demo
