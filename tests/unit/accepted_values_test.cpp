// What the command line tells a refused value: the range it accepts, worked out from the
// prompt's rules, which must be exactly what it does accept.
#include "rules/accepted_values.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "rules/command_entry.h"
#include "records/field_keys.h"
#include "records/planet_record.h"
#include "records/record_kinds.h"
#include "records/ship_record.h"
#include "records/starbase_record.h"

namespace tarnwick {
namespace {

// A field changed by key takes exactly its own range, with a minus sign only where the range
// goes below 0.
TEST(AcceptedNumbers, OfAKeyAreItsOwnRange) {
  int keys = 0;
  for (const RecordLayout* layout : kRecordKinds) {
    for (const RecordField* row : CommandRows(*layout)) {
      if (!ChangedByKey(*row) || row->spec.kind != EntryKind::kInRange) continue;
      SCOPED_TRACE(std::string(layout->kind) + " " + FieldKey(*layout, *row));
      ++keys;
      const NumberRange range = AcceptedNumbers(row->spec);
      EXPECT_EQ(range.lowest, row->spec.lowest);
      EXPECT_EQ(range.highest, row->spec.highest);
      for (const std::int32_t n : {range.lowest - 1, range.lowest, range.highest, range.highest + 1,
                                   0, -1, 32'767, 32'768, -32'769}) {
        const bool inside = n >= range.lowest && n <= range.highest;
        EXPECT_EQ(CommandEntry(row->spec, std::to_string(n)),
                  inside ? std::optional<std::string>(std::to_string(n)) : std::nullopt)
            << n;
      }
      EXPECT_EQ(CommandEntry(row->spec, "-0").has_value(), range.lowest < 0);
      EXPECT_EQ(CommandEntry(row->spec, "007"),
                range.highest >= 7 ? std::optional<std::string>("7") : std::nullopt);
      for (const char* refused :
           {"", "-", "+1", "1.0", "$10", " 1", "1 ", "A", "--1", "99999999999"}) {
        EXPECT_EQ(CommandEntry(row->spec, refused), std::nullopt) << refused;
      }
    }
  }
  EXPECT_EQ(keys, 34) << "24 of a ship, 1 of a planet, 9 of a starbase";
}

// A key's range in words, as a refusal quotes it.
TEST(AcceptedValuesText, OfAKeySaysItsRange) {
  struct Case {
    const RecordLayout* layout;
    const char* key;
    std::string text;
  };
  const Case cases[] = {
      {&kPlanetLayout, "build_base", "0 or 1"},
      {&kShipLayout, "waypoint_dx", "-3000 to 3000"},
      {&kShipLayout, "damage", "0 to 150"},
      {&kStarbaseLayout, "shipyard_action", "0 to 2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AcceptedValuesText(FindKeyField(*c.layout, c.key)->spec), c.text) << c.key;
  }
}

// A ship's name: 1 to 20 glyphs, case kept; nothing that stands for a control code.
TEST(AcceptedValues, OfAShipsNameAreGlyphsOfTheCodePage) {
  const FieldSpec& name = FindKeyField(kShipLayout, "name")->spec;
  EXPECT_EQ(AcceptedValuesText(name), "up to 20 characters, none a control code");
  EXPECT_EQ(CommandEntry(name, "Kestrel"), "Kestrel");
  EXPECT_EQ(CommandEntry(name, "\xC3\x86rie \xCE\x98\xC2\xBD"), "\x92rie \xE9\xAB");
  EXPECT_EQ(CommandEntry(name, std::string(20, 'z')), std::string(20, 'z'));
  EXPECT_EQ(CommandEntry(name, "-1"), "-1");
  EXPECT_EQ(CommandEntry(name, " "), " ");
  for (const std::string& refused : {std::string(), std::string(21, 'z'), std::string("a\tb"),
                                     std::string("\x1b[2J"), std::string("\xE2\x98\xBA"),  // ☺ 0x01
                                     std::string("\xE2\x8C\x82"),  // ⌂ 0x7F
                                     std::string("\xE2\x82\xAC"), std::string("\xFF")}) {
    EXPECT_EQ(CommandEntry(name, refused), std::nullopt) << ::testing::PrintToString(refused);
  }
}

TEST(AcceptedValues, OfAFieldNeverWrittenAreNone) {
  int untouched = 0;
  for (const RecordLayout* layout : kRecordKinds) {
    for (const RecordField* row : CommandRows(*layout)) {
      if (row->spec.kind != EntryKind::kUntouched) continue;
      ++untouched;
      EXPECT_EQ(CommandEntry(row->spec, "0"), std::nullopt) << FieldKey(*layout, *row);
      EXPECT_EQ(AcceptedValuesText(row->spec), "nothing: it is never written");
    }
  }
  EXPECT_EQ(untouched, 6) << "the record's number and one untouched byte, of each host record";
}

// The edges of the range, and every edge a rule could have (the keys read, a byte, a signed
// word, each class's bound), against every number field of every record.
TEST(AcceptedNumbers, AreExactlyTheNumbersTheCommandLineTakes) {
  for (const RecordLayout* layout : kRecordKinds) {
    for (const RecordField& row : layout->fields) {
      if (row.spec.code.empty() || IsTextKind(row.spec.kind)) continue;
      SCOPED_TRACE(std::string(layout->kind) + " " + RowCode(*layout, row));
      const NumberRange range = AcceptedNumbers(row.spec);
      std::set<std::int32_t> numbers = {range.lowest - 1, range.lowest, range.highest,
                                        range.highest + 1};
      for (const std::int32_t edge :
           {0,      1,       6,       9,       10,      11,      12,       20,
            21,     99,      100,     101,     106,     107,     255,      256,
            500,    999,     1'000,   9'999,   10'000,  32'767,  32'768,   65'535,
            99'999, 100'000, 100'001, 250'000, 250'001, 999'999, 1'000'000}) {
        numbers.insert(edge);
      }
      for (const std::int32_t n : numbers) {
        if (n < 0) continue;
        const bool inside = n >= range.lowest && n <= range.highest;
        EXPECT_EQ(CommandEntry(row.spec, std::to_string(n)).has_value(), inside)
            << n << " against " << range.lowest << " to " << range.highest;
      }
    }
  }
}

TEST(AcceptedValuesText, SaysWhatEachKindOfFieldTakes) {
  struct Case {
    FieldSpec field;
    std::string text;
  };
  const Case cases[] = {
      {{"FL", 4, 3, 3, EntryKind::kAnyText, "C"}, "up to 3 printable ASCII characters"},
      {{"RA", 0, 2, 1, EntryKind::kRace, "ce"}, "1 to 11, A or B"},
      {{"MI", 7, 2, 3, EntryKind::kDigits, "nes"}, "0 to 999"},
      // Five keys, but a signed word: the ship's amounts.
      {{"FU", 65, 2, 5, EntryKind::kDigits, "el"}, "0 to 32767"},
      {{"NS", 13, 4, 5, EntryKind::kDigits, ""}, "0 to 99999"},
      {{"CC", 29, 4, 6, EntryKind::kFromZero, ""}, "0 to 100000"},
      {{"NC", 75, 4, 6, EntryKind::kFromZero, ""}, "0 to 250000"},
      {{"PT", 81, 1, 3, EntryKind::kFromZero, ""}, "0 to 100"},
      {{"BT", 12, 2, 2, EntryKind::kFromZero, ""}, "0 to 10"},
      // The ship's engine takes one key: 10 cannot be typed.
      {{"ET", 17, 1, 1, EntryKind::kDigits, ""}, "0 to 9"},
      {{"ST", 19, 2, 3, EntryKind::kFromZero, ""}, "0 to 106"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AcceptedValuesText(c.field), c.text) << c.field.code;
  }
}

}  // namespace
}  // namespace tarnwick
