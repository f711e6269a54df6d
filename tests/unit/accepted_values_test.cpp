// What the command line takes for each field: what the field can hold and the game's files
// allow, whatever its screen's prompt takes; a refusal tells that range.
#include "rules/accepted_values.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game_dir.h"
#include "records/field_keys.h"
#include "records/planet_record.h"
#include "records/race_list_record.h"
#include "records/record_kinds.h"
#include "records/ship_record.h"
#include "records/starbase_record.h"
#include "rules/command_entry.h"
#include "rules/field_value.h"
#include "spec_records.h"

namespace tarnwick {
namespace {

// The bytes the command line writes for value into the row's whole field; nullopt where it
// refuses the value.
std::optional<std::vector<std::uint8_t>> Written(const RecordLayout& layout, const RecordField& row,
                                                 std::string_view value, SpecTables* specs) {
  std::optional<FieldValue> written = CommandValue(layout, row, value, specs);
  if (!written) return std::nullopt;
  return std::move(written->bytes);
}

std::optional<std::vector<std::uint8_t>> NumberWritten(const RecordField& row,
                                                       std::int32_t number) {
  return NumberBytes(row, number, WholeWidth(row));
}

std::optional<std::vector<std::uint8_t>> TextWritten(const RecordField& row,
                                                     std::string_view text) {
  return TextValue(row, text).bytes;
}

struct RangeCase {
  const RecordLayout* layout;
  const char* key;
  std::int32_t lowest;
  std::int32_t highest;
  std::string text;
};

// With engspec.dat of 9 engines, hullspec.dat of 105 hulls, beamspec.dat and torpspec.dat of
// 10: a component's number up to its file's count.
TEST(AcceptedNumbers, AreWhatTheFieldHoldsAndTheGameAllows) {
  const testing::GameDir dir;
  dir.Write("engspec.dat", testing::Bytes(9 * 66, 0));
  dir.Write("hullspec.dat", testing::Bytes(105 * 60, 0));
  dir.Write("beamspec.dat", testing::Bytes(10 * 36, 0));
  dir.Write("torpspec.dat", testing::Bytes(10 * 38 + 20, 0));  // a torn record does not count
  SpecTables specs;
  const RangeCase cases[] = {
      {&kPlanetLayout, "RA", 0, 11, "0 to 11, A or B"},
      {&kPlanetLayout, "MI", 0, 32'767, "0 to 32767"},
      {&kPlanetLayout, "CC", 0, 2'147'483'647, "0 to 2147483647"},
      {&kPlanetLayout, "MO", 0, 2'147'483'647, "0 to 2147483647"},
      {&kPlanetLayout, "CH", -300, 100, "-300 to 100"},
      {&kPlanetLayout, "NR", 0, 32'767, "0 to 32767"},
      // 100 minus whatever the word holds.
      {&kPlanetLayout, "PT", -32'667, 32'868, "-32667 to 32868"},
      {&kPlanetLayout, "build_base", 0, 1, "0 or 1"},
      {&kShipLayout, "RA", 0, 11, "0 to 11, A or B"},
      {&kShipLayout, "BE", 0, 20, "0 to 20"},
      {&kShipLayout, "FB", 0, 20, "0 to 20"},
      {&kShipLayout, "ET", 0, 9, "0 to 9"},
      {&kShipLayout, "ST", 0, 105, "0 to 105"},
      {&kShipLayout, "BT", 0, 10, "0 to 10"},
      {&kShipLayout, "TY", 0, 10, "0 to 10"},
      {&kShipLayout, "MY", 0, 32'767, "0 to 32767"},
      {&kShipLayout, "x", -32'768, 32'767, "-32768 to 32767"},
      {&kShipLayout, "waypoint_dy", -32'768, 32'767, "-32768 to 32767"},
      {&kShipLayout, "warp", 0, 9, "0 to 9"},
      {&kShipLayout, "unload_colonists", 0, 32'767, "0 to 32767"},
      {&kStarbaseLayout, "DE", 0, 32'767, "0 to 32767"},
      {&kStarbaseLayout, "HT", 0, 32'767, "0 to 32767"},
      {&kStarbaseLayout, "H5", 0, 32'767, "0 to 32767"},
      {&kStarbaseLayout, "build_engine", 0, 9, "0 to 9"},
      {&kStarbaseLayout, "build_launcher", 0, 10, "0 to 10"},
      {&kStarbaseLayout, "build_hull", 0, 20, "0 to 20"},
      {&kRaceListLayout, "7", 0, 105, "0 to 105"},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(std::string(c.layout->kind) + " " + c.key);
    const RecordField& row = *ChooseCommandField(*c.layout, c.key);
    const NumberRange range = AcceptedNumbers(*c.layout, row, &specs);
    EXPECT_EQ(range.lowest, c.lowest);
    EXPECT_EQ(range.highest, c.highest);
    EXPECT_EQ(AcceptedValuesText(*c.layout, row, &specs), c.text);
    const auto takes = [&](std::int64_t n) {
      return Written(*c.layout, row, std::to_string(n), &specs).has_value();
    };
    EXPECT_TRUE(takes(c.lowest));
    EXPECT_TRUE(takes(c.highest));
    EXPECT_FALSE(takes(std::int64_t{c.lowest} - 1));
    EXPECT_FALSE(takes(std::int64_t{c.highest} + 1));
    EXPECT_EQ(Written(*c.layout, row, "007", &specs),
              c.highest >= 7 ? NumberWritten(row, 7) : std::nullopt);
    for (const char* refused : {"", "-", "+1", "1.0", "$10", " 1", "1 ", "--1", "99999999999"}) {
      EXPECT_EQ(Written(*c.layout, row, refused, &specs), std::nullopt) << refused;
    }
  }
}

// Where the specification file is missing, a component's number is bounded by its field
// alone; and the manual's table, made with no game, names the file.
TEST(AcceptedNumbers, OfAComponentWithoutItsFileAreWhatTheFieldHolds) {
  const testing::GameDir dir;
  SpecTables specs;
  const RecordField& engine = *FindField(kShipLayout, "ET");
  EXPECT_EQ(AcceptedValuesText(kShipLayout, engine, &specs), "0 to 32767");
  EXPECT_EQ(AcceptedValuesText(kShipLayout, engine, nullptr), "0 to the engines of ENGSPEC.DAT");
  EXPECT_EQ(AcceptedValuesText(kRaceListLayout, kRaceListLayout.fields[0], nullptr),
            "0 to the hulls of hullspec.dat");
}

TEST(AcceptedValues, OfARaceAreItsNumberOrThePromptsLetters) {
  const RecordField& owner = *FindField(kPlanetLayout, "RA");
  EXPECT_EQ(Written(kPlanetLayout, owner, "a", nullptr), NumberWritten(owner, 10));
  EXPECT_EQ(Written(kPlanetLayout, owner, "B", nullptr), NumberWritten(owner, 11));
  EXPECT_EQ(Written(kPlanetLayout, owner, "0", nullptr), NumberWritten(owner, 0)) << "nobody";
  EXPECT_EQ(Written(kPlanetLayout, owner, "C", nullptr), std::nullopt);
}

// A ship's name: 1 to 20 glyphs, case kept; nothing that stands for a control code.
TEST(AcceptedValues, OfAShipsNameAreGlyphsOfTheCodePage) {
  const RecordField& name = *FindKeyField(kShipLayout, "name");
  const auto entry = [&](const std::string& value) {
    return Written(kShipLayout, name, value, nullptr);
  };
  const auto text = [&](const std::string& glyphs) { return TextWritten(name, glyphs); };
  EXPECT_EQ(AcceptedValuesText(kShipLayout, name, nullptr),
            "up to 20 characters, none a control code");
  EXPECT_EQ(entry("Kestrel"), text("Kestrel"));
  EXPECT_EQ(entry("\xC3\x86rie \xCE\x98\xC2\xBD"), text("\x92rie \xE9\xAB"));
  EXPECT_EQ(entry(std::string(20, 'z')), text(std::string(20, 'z')));
  EXPECT_EQ(entry("-1"), text("-1"));
  EXPECT_EQ(entry(" "), text(" "));
  for (const std::string& refused : {std::string(), std::string(21, 'z'), std::string("a\tb"),
                                     std::string("\x1b[2J"), std::string("\xE2\x98\xBA"),  // ☺ 0x01
                                     std::string("\xE2\x8C\x82"),  // ⌂ 0x7F
                                     std::string("\xE2\x82\xAC"), std::string("\xFF")}) {
    EXPECT_EQ(entry(refused), std::nullopt) << ::testing::PrintToString(refused);
  }
}

// A text the command line takes: printable ASCII, its case kept, as codes are case-sensitive.
TEST(AcceptedValues, OfAFriendlyCodeArePrintableCharacters) {
  const RecordField& code = *FindField(kPlanetLayout, "FL");
  EXPECT_EQ(Written(kPlanetLayout, code, "ab1", nullptr), TextWritten(code, "ab1"));
  EXPECT_EQ(Written(kPlanetLayout, code, "!Cs", nullptr), TextWritten(code, "!Cs"));
  EXPECT_EQ(AcceptedValuesText(kPlanetLayout, code, nullptr), "up to 3 printable ASCII characters");
  EXPECT_EQ(Written(kPlanetLayout, code, "abcd", nullptr), std::nullopt);
}

TEST(AcceptedValues, OfAFieldNeverWrittenAreNone) {
  int untouched = 0;
  for (const RecordLayout* layout : kRecordKinds) {
    for (const RecordField* row : CommandRows(*layout)) {
      if (row->spec.kind != EntryKind::kUntouched) continue;
      ++untouched;
      EXPECT_EQ(Written(*layout, *row, "0", nullptr), std::nullopt) << FieldKey(*layout, *row);
      EXPECT_EQ(AcceptedValuesText(*layout, *row, nullptr), "nothing: it is never written");
    }
  }
  EXPECT_EQ(untouched, 5)
      << "the record's number of each host record, the starbase's 154 and a minefield's radius";
}

}  // namespace
}  // namespace tarnwick
