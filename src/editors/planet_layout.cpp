#include "editors/planet_layout.h"

namespace tarnwick {

namespace {

constexpr int kBlue = 9;
constexpr int kGreen = 10;
constexpr int kRed = 12;
constexpr int kYellow = 14;
constexpr int kWhite = 15;

constexpr Label kSurfaceLabel = {{{kRed, "S"}, {kYellow, "urface,            = "}}};
constexpr Label kGroundLabel = {
    {{kRed, "G"}, {kGreen, "round, "}, {kRed, "D"}, {kBlue, "ensity    = "}}};
constexpr Label kTaxLabel = {
    {{kRed, "C"}, {kWhite, "lans,   "}, {kRed, "T"}, {kWhite, "axrate    = "}}};
constexpr Label kHappinessLabel = {{{kRed, "H"}, {kWhite, "appyness  = "}}};

}  // namespace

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
    default:
      return 2;
  }
}

// The game keeps the colonists' tax rate at offset 65 and the natives' at 67, so each is
// drawn on its own row in the order its byte is read.
const std::array<PlanetDrawStep, 31> kPlanetDrawing = {{
    {1, 7, {{{kWhite, "EDITING planets"}}}, PlanetValue::kNone, 0},
    {30, 9, {{{kRed, "RA"}, {kWhite, "ce       = "}}}, PlanetValue::kRaceName, 0},
    {1, 9, {{{kWhite, "Planet     = "}}}, PlanetValue::kWord, kWhite},
    {60, 9, {{{kRed, "FL"}, {kWhite, "C        = "}}}, PlanetValue::kFriendlyCode, kWhite},
    {1, 10, {{{kRed, "MI"}, {kWhite, "nes      = "}}}, PlanetValue::kWord, kWhite},
    {30, 10, {{{kRed, "FA"}, {kWhite, "ctories  = "}}}, PlanetValue::kWord, kWhite},
    {60, 10, {{{kRed, "DE"}, {kWhite, "fence    = "}}}, PlanetValue::kWord, kWhite},
    {1, 17, {{{kRed, "N"}, {kWhite, "eutronium = "}}}, PlanetValue::kSigned24, kYellow},
    {1, 18, {{{kRed, "T"}, {kWhite, "ritanium  = "}}}, PlanetValue::kSigned24, kYellow},
    {1, 19, {{{kRed, "D"}, {kWhite, "uranium   = "}}}, PlanetValue::kSigned24, kYellow},
    {1, 20, {{{kRed, "M"}, {kWhite, "olybdenum = "}}}, PlanetValue::kSigned24, kYellow},
    {1, 13, {{{kRed, "C"}, {kWhite, "olonist   = "}}}, PlanetValue::kSigned24, kWhite},
    {1, 11, {{{kRed, "SU"}, {kWhite, "pplies   = "}}}, PlanetValue::kSigned24, kWhite},
    {30, 11, {{{kRed, "MO"}, {kWhite, "ney      = "}}}, PlanetValue::kSigned24, kWhite},
    {21, 17, kSurfaceLabel, PlanetValue::kSigned24, kGreen},
    {21, 18, kSurfaceLabel, PlanetValue::kSigned24, kGreen},
    {21, 19, kSurfaceLabel, PlanetValue::kSigned24, kGreen},
    {21, 20, kSurfaceLabel, PlanetValue::kSigned24, kGreen},
    {52, 17, kGroundLabel, PlanetValue::kLowByte, kBlue},
    {52, 18, kGroundLabel, PlanetValue::kLowByte, kBlue},
    {52, 19, kGroundLabel, PlanetValue::kLowByte, kBlue},
    {52, 20, kGroundLabel, PlanetValue::kLowByte, kBlue},
    {21, 13, kTaxLabel, PlanetValue::kLowByte, kWhite},
    {21, 14, kTaxLabel, PlanetValue::kLowByte, kWhite},
    {50, 13, kHappinessLabel, PlanetValue::kHappiness, kWhite},
    {50, 14, kHappinessLabel, PlanetValue::kHappiness, kWhite},
    {1, 15, {{{kWhite, "G"}, {kRed, "O"}, {kWhite, "verment  = "}}}, PlanetValue::kGovernment, 0},
    {1, 14, {{{kRed, "N"}, {kWhite, "atives    = "}}}, PlanetValue::kSigned24, kWhite},
    {40, 15, {{{kRed, "R"}, {kWhite, "ace   = "}}}, PlanetValue::kNativeRace, 0},
    {60,
     11,
     {{{kRed, "P"}, {kWhite, "lanet "}, {kRed, "T"}, {kWhite, "emp= "}}},
     PlanetValue::kTemperature,
     kWhite},
    {1,
     22,
     {{{kRed,
        "RA,FL,MI,FA,DE,SU,MO,PT,CC,CT,CH,NC,NT,NH,NO,NR,NS,NG,ND,TS,TG,TD,DS,DG,DD,MS,MG,MD"}}},
     PlanetValue::kNone,
     kWhite},
}};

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
