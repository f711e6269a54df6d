/*
 * Holds the planet screen as data: the drawing steps, which follow the record's bytes, and the
 * codes that name its changeable fields. A drawing step carries no offset, so its place in the
 * record is the sum of BytesRead over the steps before it, whereas a field row states its offset
 * outright. The two tables must agree, or the screen would show one value while a code changed
 * another.
 */
#include "editors/planet_layout.h"

#include "console/dos_colours.h"

namespace tarnwick {

namespace {

using dos_colour::kLightBlue;
using dos_colour::kLightGreen;
using dos_colour::kLightRed;
using dos_colour::kWhite;
using dos_colour::kYellow;

// The text closes the number to its left and leads in the one to its right. On row 17 the step at
// column 1 shows bytes 13 to 16, which NS calls surface; the step with this label shows bytes 41
// to 44, which NG calls ground.
constexpr Label kSurfaceLabel = {{{kLightRed, "S"}, {kYellow, "urface,            = "}}};
// Names the ground amount to its left, then leads in the density: on row 17 the value after it is
// ND's, at offset 57.
constexpr Label kGroundLabel = {
    {{kLightRed, "G"}, {kLightGreen, "round, "}, {kLightRed, "D"}, {kLightBlue, "ensity    = "}}};
// Works the same way for people: on row 13 "Clans," belongs to the count from offset 29, and the
// rate after it comes from offset 65.
constexpr Label kTaxLabel = {
    {{kLightRed, "C"}, {kWhite, "lans,   "}, {kLightRed, "T"}, {kWhite, "axrate    = "}}};
constexpr Label kHappinessLabel = {{{kLightRed, "H"}, {kWhite, "appyness  = "}}};

}  // namespace

// Counts the bytes a step takes, skipped ones included: kSigned24 shows three but takes four.
// These counts fix the offset of each later step. The race takes 2, the planet number 2 and the
// friendly code 3, so the mines begin at 7, as the MI row says. The 31 steps add up to 82, three
// short of kPlanetRecordSize.
int BytesRead(PlanetValue value) {
  switch (value) {
    case PlanetValue::kNone:
      return 0;
    case PlanetValue::kTemperature:
      return 1;
    case PlanetValue::kFriendlyCode:
      return 3;
    case PlanetValue::kSigned24:
      return 4;
    // Covers whole words, low bytes with a skipped high byte, and happiness. A new kind of another
    // width needs its own case, or the steps behind it would read from shifted offsets.
    default:
      return 2;
  }
}

// The game keeps the colonists' tax rate at offset 65 and the natives' at 67, so each is
// drawn on its own row in the order its byte is read.
const std::array<PlanetDrawStep, 31> kPlanetDrawing = {{
    {1, 7, {{{kWhite, "EDITING planets"}}}, PlanetValue::kNone, 0},
    {30, 9, {{{kLightRed, "RA"}, {kWhite, "ce       = "}}}, PlanetValue::kRaceName, 0},
    {1, 9, {{{kWhite, "Planet     = "}}}, PlanetValue::kWord, kWhite},
    {60, 9, {{{kLightRed, "FL"}, {kWhite, "C        = "}}}, PlanetValue::kFriendlyCode, kWhite},
    {1, 10, {{{kLightRed, "MI"}, {kWhite, "nes      = "}}}, PlanetValue::kWord, kWhite},
    {30, 10, {{{kLightRed, "FA"}, {kWhite, "ctories  = "}}}, PlanetValue::kWord, kWhite},
    {60, 10, {{{kLightRed, "DE"}, {kWhite, "fence    = "}}}, PlanetValue::kWord, kWhite},
    {1, 17, {{{kLightRed, "N"}, {kWhite, "eutronium = "}}}, PlanetValue::kSigned24, kYellow},
    {1, 18, {{{kLightRed, "T"}, {kWhite, "ritanium  = "}}}, PlanetValue::kSigned24, kYellow},
    {1, 19, {{{kLightRed, "D"}, {kWhite, "uranium   = "}}}, PlanetValue::kSigned24, kYellow},
    {1, 20, {{{kLightRed, "M"}, {kWhite, "olybdenum = "}}}, PlanetValue::kSigned24, kYellow},
    {1, 13, {{{kLightRed, "C"}, {kWhite, "olonist   = "}}}, PlanetValue::kSigned24, kWhite},
    {1, 11, {{{kLightRed, "SU"}, {kWhite, "pplies   = "}}}, PlanetValue::kSigned24, kWhite},
    {30, 11, {{{kLightRed, "MO"}, {kWhite, "ney      = "}}}, PlanetValue::kSigned24, kWhite},
    {21, 17, kSurfaceLabel, PlanetValue::kSigned24, kLightGreen},
    {21, 18, kSurfaceLabel, PlanetValue::kSigned24, kLightGreen},
    {21, 19, kSurfaceLabel, PlanetValue::kSigned24, kLightGreen},
    {21, 20, kSurfaceLabel, PlanetValue::kSigned24, kLightGreen},
    {52, 17, kGroundLabel, PlanetValue::kLowByte, kLightBlue},
    {52, 18, kGroundLabel, PlanetValue::kLowByte, kLightBlue},
    {52, 19, kGroundLabel, PlanetValue::kLowByte, kLightBlue},
    {52, 20, kGroundLabel, PlanetValue::kLowByte, kLightBlue},
    {21, 13, kTaxLabel, PlanetValue::kLowByte, kWhite},
    {21, 14, kTaxLabel, PlanetValue::kLowByte, kWhite},
    {50, 13, kHappinessLabel, PlanetValue::kHappiness, kWhite, 68},
    {50, 14, kHappinessLabel, PlanetValue::kHappiness, kWhite, 68},
    {1,
     15,
     {{{kWhite, "G"}, {kLightRed, "O"}, {kWhite, "verment  = "}}},
     PlanetValue::kGovernment,
     0},
    {1, 14, {{{kLightRed, "N"}, {kWhite, "atives    = "}}}, PlanetValue::kSigned24, kWhite},
    {40, 15, {{{kLightRed, "R"}, {kWhite, "ace   = "}}}, PlanetValue::kNativeRace, 0},
    {60,
     11,
     {{{kLightRed, "P"}, {kWhite, "lanet "}, {kLightRed, "T"}, {kWhite, "emp= "}}},
     PlanetValue::kTemperature,
     kWhite},
    {1,
     22,
     {{{kLightRed,
        "RA,FL,MI,FA,DE,SU,MO,PT,CC,CT,CH,NC,NT,NH,NO,NR,NS,NG,ND,TS,TG,TD,DS,DG,DD,MS,MG,MD"}}},
     PlanetValue::kNone,
     kWhite},
}};

// A row's first two numbers are its offset and byte count, and they match the drawing steps: NC at
// 75 with 4 bytes is the natives' count, and NR at 79 follows directly. The order is that of the
// code list drawn on row 22, so a new code belongs in both. In the first seven rows the text
// completes the code, as "RA" and "ce" make "RAce"; from PT on it starts with a blank and
// describes the field.
const std::array<FieldSpec, 28> kPlanetFields = {{
    {"RA", 0, 2, 1, 5, "ce"},
    {"FL", 4, 3, 3, 8, "C"},
    {"MI", 7, 2, 3, 1, "nes"},
    {"FA", 9, 2, 3, 1, "ctories"},
    {"DE", 11, 2, 3, 1, "fence"},
    {"SU", 33, 4, 5, 1, "ppies"},
    {"MO", 37, 4, 5, 1, "ney"},
    {"PT", 81, 1, 3, 2, " Planet Temp"},
    {"CC", 29, 4, 6, 2, " Colonists Clans"},
    {"CT", 65, 2, 3, 2, " Colonist Taxrate"},
    {"CH", 69, 2, 3, 2, " Colonist Happyness"},
    {"NC", 75, 4, 6, 2, " Natives Clans"},
    {"NT", 67, 2, 3, 2, " Natives Taxrate"},
    {"NH", 71, 2, 3, 2, " Natives Happyness"},
    {"NO", 73, 2, 1, 1, " Natives Goverment"},
    {"NR", 79, 2, 1, 1, " Native Race"},
    {"NS", 13, 4, 5, 1, " Neutronium on Surface"},
    {"NG", 41, 4, 5, 1, " Neutronium in Ground"},
    {"ND", 57, 2, 3, 2, " Neutronium Density"},
    {"TS", 17, 4, 5, 1, " Tritanium on Surface"},
    {"TG", 45, 4, 5, 1, " Tritaniumn in Ground"},
    {"TD", 59, 2, 3, 2, " Tritaniumn Density"},
    {"DS", 21, 4, 5, 1, " Duranium on Surface"},
    {"DG", 49, 4, 5, 1, " Duranium in Ground"},
    {"DD", 61, 2, 3, 2, " Duranium Density"},
    {"MS", 25, 4, 5, 1, " Molydenum on Surface"},
    {"MG", 53, 4, 5, 1, " Molydenum in Ground"},
    {"MD", 63, 2, 3, 2, " Molydenum Density"},
}};

}  // namespace tarnwick
