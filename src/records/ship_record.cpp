#include "records/ship_record.h"

#include <array>

#include "records/record_limits.h"
#include "records/ship_place_record.h"
#include "text/dos_colours.h"

namespace tarnwick {

namespace {

// Upper bound of the Mission row, which holds a whole word at offset 33. It must stay at or below
// 32,767 for the number to fit a signed word. The screen goes by the low byte, so a large mission
// is shown under a smaller number: 10,000 is 39 x 256 + 16 and is named as mission 16.
constexpr std::int32_t kLargestMission = 10'000;

using dos_colour::kGreen;
using dos_colour::kLightBlue;
using dos_colour::kLightRed;
using dos_colour::kWhite;
using dos_colour::kYellow;

// The five-digit fields are two bytes wide; ChangeField refuses what a signed word cannot
// hold.
constexpr std::array<RecordField, 28> kShipFields = {{
    {1, 7, {{{kWhite, "EDITING ships"}}}, Shown::kNothing, kOwnColours, kNoBytes},
    {1, 9, {{{kWhite, "Ship Num   = "}}}, Shown::kWord, kWhite, Untouched(0, 2)},
    {1,
     12,
     {{{kLightRed, "RA"}, {kWhite, "ce       = "}}},
     Shown::kRaceName,
     kOwnColours,
     {"RA", 2, 2, 1, EntryKind::kRace, "ce"}},
    {30,
     12,
     {{{kLightRed, "FL"}, {kWhite, "C        = "}}},
     Shown::kText,
     kWhite,
     {"FL", 4, 3, 3, EntryKind::kAnyText, "C"}},
    {30,
     13,
     {{{kLightRed, "E"}, {kWhite, "ngine "}, {kLightRed, "T"}, {kWhite, "ype= "}}},
     Shown::kEngineName,
     kOwnColours,
     {"ET", 17, 1, 1, EntryKind::kDigits, " Engine Type"},
     0,
     0,
     Naming::kAsShown,
     2},
    // The game keeps the warp factor in the word at offset 7; it is drawn where the
    // sequence reaches byte 18, which is read and skipped like the rest of 7 to 16.
    {1, 13, {{{kWhite, "Warp       = "}}}, Shown::kSignedWord, kWhite, KeyNumber(7, 2, 0, 9)},
    {1,
     10,
     {{{kLightRed, "S"}, {kWhite, "hip "}, {kLightRed, "T"}, {kWhite, "ype  = "}}},
     Shown::kLowByte,
     kWhite,
     {"ST", 19, 2, 3, EntryKind::kFromZero, " Ship Type"},
     0,
     0,
     Naming::kHull},
    // The command line names the hull on ST itself.
    {30,
     10,
     {{{kWhite, "Type Name  = "}}},
     Shown::kHullName,
     kOwnColours,
     Unchangeable(19, 2),
     0,
     0,
     Naming::kAsShown,
     0,
     true},
    {30,
     16,
     {{{kLightRed, "B"}, {kWhite, "eam "}, {kLightRed, "T"}, {kWhite, "ype  = "}}},
     Shown::kBeamName,
     kOwnColours,
     {"BT", 21, 2, 2, EntryKind::kFromZero, " Beam Type"}},
    {1,
     16,
     {{{kLightRed, "BE"}, {kWhite, "ams      = "}}},
     Shown::kLowByte,
     kGreen,
     {"BE", 23, 2, 2, EntryKind::kFromZero, "am Number"}},
    {60,
     16,
     {{{kLightRed, "F"}, {kWhite, "ighter "}, {kLightRed, "B"}, {kWhite, "ay= "}}},
     Shown::kLowByte,
     kYellow,
     {"FB", 25, 2, 2, EntryKind::kFromZero, " Fighter Bays"}},
    {30,
     17,
     {{{kLightRed, "T"}, {kWhite, "orp T"}, {kLightRed, "Y"}, {kWhite, "pe  = "}}},
     Shown::kTorpedoName,
     kOwnColours,
     {"TY", 27, 2, 2, EntryKind::kFromZero, " Torp Tube Type"}},
    {60,
     17,
     {{{kLightRed, "AM"}, {kWhite, "mo (F\\T) = "}}},
     Shown::kWord,
     kYellow,
     {"AM", 29, 2, 3, EntryKind::kDigits, "mo (No. of Fighters or Torps)"}},
    {1,
     17,
     {{{kLightRed, "T"}, {kWhite, "orp "}, {kLightRed, "T"}, {kWhite, "ubes = "}}},
     Shown::kLowByte,
     kLightBlue,
     {"TT", 31, 2, 2, EntryKind::kFromZero, " Torp Tube Number"}},
    // The screen names the mission and the enemy by their low bytes; the command line reads
    // and writes their whole words.
    {1,
     20,
     {{{kWhite, "Mission    = "}}},
     Shown::kShipMission,
     kOwnColours,
     KeyNumber(33, 2, 0, kLargestMission)},
    {30,
     20,
     {{{kWhite, "Prim Enemy = "}}},
     Shown::kRaceName,
     kOwnColours,
     KeyNumber(35, 2, 0, kRaceCount)},
    {30,
     14,
     {{{kLightRed, "CR"}, {kWhite, "ew       = "}}},
     Shown::kWord,
     kWhite,
     {"CR", 41, 2, 5, EntryKind::kDigits, "ew"}},
    {1,
     18,
     {{{kLightRed, "CO"}, {kWhite, "lonist   = "}}},
     Shown::kWord,
     kWhite,
     {"CO", 43, 2, 5, EntryKind::kDigits, "lonist"}},
    {30, 9, {{{kWhite, "Name       = "}}}, Shown::kText, kWhite, KeyText(45, 20)},
    {1,
     14,
     {{{kLightRed, "FU"}, {kWhite, "el       = "}}},
     Shown::kWord,
     kWhite,
     {"FU", 65, 2, 5, EntryKind::kDigits, "el"}},
    {1,
     19,
     {{{kLightRed, "TR"}, {kWhite, "itanium  = "}}},
     Shown::kWord,
     kWhite,
     {"TR", 67, 2, 5, EntryKind::kDigits, "itanium"}},
    {30,
     19,
     {{{kLightRed, "DU"}, {kWhite, "ranium   = "}}},
     Shown::kWord,
     kWhite,
     {"DU", 69, 2, 5, EntryKind::kDigits, "ranium"}},
    {60,
     19,
     {{{kLightRed, "MO"}, {kWhite, "lybdenum = "}}},
     Shown::kWord,
     kWhite,
     {"MO", 71, 2, 5, EntryKind::kDigits, "lybdenum"}},
    {30,
     18,
     {{{kLightRed, "SU"}, {kWhite, "pplies   = "}}},
     Shown::kWord,
     kWhite,
     {"SU", 73, 2, 5, EntryKind::kDigits, "pplies"}},
    {60,
     18,
     {{{kLightRed, "M"}, {kWhite, "one"}, {kLightRed, "Y"}, {kWhite, "      = "}}},
     Shown::kWord,
     kWhite,
     {"MY", 105, 2, 5, EntryKind::kDigits, "ney"}},
    // XL and YL are listed as codes but change nothing.
    {1,
     11,
     {{{kLightRed, "X L"}, {kWhite, "oction  = *Not working*"}}},
     Shown::kNothing,
     kOwnColours,
     kNoBytes},
    {30,
     11,
     {{{kLightRed, "Y L"}, {kWhite, "oction  = *Not working*"}}},
     Shown::kNothing,
     kOwnColours,
     kNoBytes},
    {1,
     22,
     {{{kLightRed, "ST,XL,YL,RA,FL,ET,FU,CR,BE,BT,FB,TT,TY,AM,CO,SU,MY,TR,DU,MO"}}},
     Shown::kNothing,
     kWhite,
     kNoBytes},
}};

constexpr std::int32_t kLargestCargo = 32'767;
constexpr std::int32_t kLargestShip = 999;
// Places and waypoints as the words hold them.
constexpr std::int32_t kLowestPlace = -32'768;
constexpr std::int32_t kHighestPlace = 32'767;

// The bytes the ship screen leaves out; byte 18, the engine word's high byte, which the
// screen's ET never writes, is the command line's ET's.
constexpr std::array<RecordField, 21> kShipKeyFields = {{
    KeyRow("Waypoint dX", Shown::kSignedWord, KeyNumber(9, 2, kLowestPlace, kHighestPlace)),
    KeyRow("Waypoint dY", Shown::kSignedWord, KeyNumber(11, 2, kLowestPlace, kHighestPlace)),
    KeyRow("X", Shown::kSignedWord, KeyNumber(13, 2, kLowestPlace, kHighestPlace)),
    KeyRow("Y", Shown::kSignedWord, KeyNumber(15, 2, kLowestPlace, kHighestPlace)),
    KeyRow("Tow", Shown::kSignedWord, KeyNumber(37, 2, 0, kLargestShip)),
    KeyRow("Damage", Shown::kSignedWord, KeyNumber(39, 2, 0, 150)),
    KeyRow("Unload Neutronium", Shown::kSignedWord, KeyNumber(75, 2, 0, kLargestCargo)),
    KeyRow("Unload Tritanium", Shown::kSignedWord, KeyNumber(77, 2, 0, kLargestCargo)),
    KeyRow("Unload Duranium", Shown::kSignedWord, KeyNumber(79, 2, 0, kLargestCargo)),
    KeyRow("Unload Molybdenum", Shown::kSignedWord, KeyNumber(81, 2, 0, kLargestCargo)),
    KeyRow("Unload Colonists", Shown::kSignedWord, KeyNumber(83, 2, 0, kLargestCargo)),
    KeyRow("Unload Supplies", Shown::kSignedWord, KeyNumber(85, 2, 0, kLargestCargo)),
    KeyRow("Unload Target", Shown::kSignedWord, KeyNumber(87, 2, 0, kLargestShip)),
    KeyRow("Transfer Neutronium", Shown::kSignedWord, KeyNumber(89, 2, 0, kLargestCargo)),
    KeyRow("Transfer Tritanium", Shown::kSignedWord, KeyNumber(91, 2, 0, kLargestCargo)),
    KeyRow("Transfer Duranium", Shown::kSignedWord, KeyNumber(93, 2, 0, kLargestCargo)),
    KeyRow("Transfer Molybdenum", Shown::kSignedWord, KeyNumber(95, 2, 0, kLargestCargo)),
    KeyRow("Transfer Colonists", Shown::kSignedWord, KeyNumber(97, 2, 0, kLargestCargo)),
    KeyRow("Transfer Supplies", Shown::kSignedWord, KeyNumber(99, 2, 0, kLargestCargo)),
    KeyRow("Transfer Target", Shown::kSignedWord, KeyNumber(101, 2, 0, kLargestShip)),
    KeyRow("Intercept", Shown::kSignedWord, KeyNumber(103, 2, 0, kLargestShip)),
}};

}  // namespace

namespace {

// The missions whose target is the tow or intercept field.
constexpr std::int32_t kTowMission = 7;
constexpr std::int32_t kInterceptMission = 8;

// The ship-to-ship transfer, each amount taken from the hold it goes back to. The unload
// block's target is a planet, never a ship.
constexpr CargoInTransit kTransferred[] = {
    {"transfer_neutronium", "FU"}, {"transfer_tritanium", "TR"}, {"transfer_duranium", "DU"},
    {"transfer_molybdenum", "MO"}, {"transfer_colonists", "CO"}, {"transfer_supplies", "SU"},
};

}  // namespace

// The host follows them to the ship they name.
constexpr RecordReference kShipReferences[] = {
    {"tow", "ship", "mission", kTowMission},
    {"intercept", "ship", "mission", kInterceptMission},
    {"transfer_target", "ship", {}, 0, kTransferred},
};

// One host takes each ship's place and owner from shipxy.hst rather than from here.
constexpr FieldMirror kShipMirrors[] = {
    {"x", &kShipPlaceLayout, "x"},
    {"y", &kShipPlaceLayout, "y"},
    {"RA", &kShipPlaceLayout, "owner"},
};

const RecordLayout kShipLayout = {
    .kind = "ship",
    .file_name = "ship.hst",
    .prefix = kHostFilePrefix,
    .record_size = kShipRecordSize,
    .record_count = kMostShips,
    .bytes_read = kShipRecordSize,
    .fields = kShipFields,
    .code_prompt = {RangeClass::kFieldCode, 2, EntryKind::kCodeText},
    .choose_field = FindField,
    .key_fields = kShipKeyFields,
    .empty_without_owner = true,
    .own_number = "ship_num",
    .references = kShipReferences,
    .places = Places::kPlanetAtPlace,
    .fewer_records = kRecordCount,
    .mirrors = kShipMirrors,
};

}  // namespace tarnwick
