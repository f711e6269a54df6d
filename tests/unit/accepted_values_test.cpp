// What the command line tells a refused value: the range it accepts, worked out from the
// prompt's rules, which must be exactly what it does accept.
#include "entry/accepted_values.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "cli/command_entry.h"
#include "records/record_kinds.h"

namespace tarnwick {
namespace {

// The edges of the range, and every edge a rule could have (the keys read, a byte, a signed
// word, each class's bound), against every number field of every record.
TEST(AcceptedNumbers, AreExactlyTheNumbersTheCommandLineTakes) {
  for (const RecordLayout* layout : kRecordKinds) {
    for (const RecordField& row : layout->fields) {
      if (row.field.code.empty() || IsTextKind(row.field.kind)) continue;
      SCOPED_TRACE(std::string(layout->kind) + " " + RowCode(*layout, row));
      const NumberRange range = AcceptedNumbers(row.field);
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
        EXPECT_EQ(CommandEntry(row.field, std::to_string(n)).has_value(), inside)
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
      {{"FL", 4, 3, 3, EntryKind::kAnyText, "C"}, "up to 3 characters"},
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
