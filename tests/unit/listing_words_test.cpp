// The pieces of show for many records: its options, the names JSON and CSV give, CSV fields.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cli/arguments.h"
#include "cli/record_selection.h"
#include "cli/shown_record.h"
#include "formats/csv_writer.h"
#include "program_words.h"
#include "records/race_list_record.h"

namespace tarnwick {
namespace {

// The words are held in a local object because argv has to stay valid until ParseArguments
// returns.
Arguments Parse(std::vector<std::string> words) {
  testing::ProgramWords line(std::move(words));
  return ParseArguments(line.argc(), line.argv());
}

TEST(ListingWords, WhereConditionsAreKeptInOrderAndCsvIsAnOption) {
  // Both spellings of the option are mixed in with the words. In the second only the first equals
  // sign separates the value, which keeps its own: FL=ab c.
  const Arguments arguments =
      Parse({"show", "--where", "MI>5", "planet", "--where=FL=ab c", "all", "--csv"});
  EXPECT_EQ(arguments.where, (std::vector<std::string>{"MI>5", "FL=ab c"}));
  EXPECT_TRUE(arguments.csv);
  EXPECT_EQ(arguments.words, (std::vector<std::string>{"show", "planet", "all"}));
  EXPECT_THROW(Parse({"show", "planet", "all", "--where"}), UsageError);
}

TEST(ListingWords, RaceListsAreChosenByTheRacePromptsNumbersAndLetters) {
  // The letters carry on after 9, so A is 10, B is 11 and C is past the last race. Either case
  // will do, and the result is in ascending order whatever order was typed.
  EXPECT_EQ(ParseRecordSelection(kRaceListLayout, "9-B"), (std::vector<std::int16_t>{9, 10, 11}));
  EXPECT_EQ(ParseRecordSelection(kRaceListLayout, "a,1"), (std::vector<std::int16_t>{1, 10}));
  EXPECT_EQ(ParseRecordSelection(kRaceListLayout, "all").size(), 11u);
  EXPECT_THROW(ParseRecordSelection(kRaceListLayout, "C"), UsageError);
  EXPECT_TRUE(NamesOneRecord("B"));
  EXPECT_FALSE(NamesOneRecord("1-B"));
  EXPECT_FALSE(NamesOneRecord("all"));
}

TEST(ListingWords, TableNamesLoseTheirPaddingAndTheNumberAfterThem) {
  // Only digits in brackets at the end count as a number, so [x] and [] stay.
  const std::pair<const char*, const char*> cases[] = {
      {"Federation [1]", "Federation"},
      {"Rebels    [10]", "Rebels"},
      {"Representiative [7]", "Representiative"},
      {"Force S", "Force S"},
      {"KILL!!!", "KILL!!!"},
      {"None", "None"},
      {"Odd [x]", "Odd [x]"},
      {"Odd []", "Odd []"},
      {"Blanks   ", "Blanks"},
  };
  for (const auto& [name, plain] : cases) EXPECT_EQ(PlainTableName(name), plain) << name;
}

TEST(ListingWords, CsvFieldsAreQuotedWhenTheyHoldAQuoteACommaOrALineEnd) {
  // Empty() and an empty text both leave nothing between the commas. Quotes inside a quoted field
  // are doubled, and the row ends in CR LF.
  CsvRow row;
  row.Number(-12);
  row.Text("plain text");
  row.Empty();
  row.Text("a,b");
  row.Text("say \"hi\"");
  row.Text("two\r\nlines");
  row.Text("");
  EXPECT_EQ(row.Finish(), "-12,plain text,,\"a,b\",\"say \"\"hi\"\"\",\"two\r\nlines\",\r\n");
}

// A text a spreadsheet would take for a formula gets a leading ' (then quoted as any other
// text is); a number, negative too, is a number; raw cells are the text exactly.
TEST(ListingWords, CsvTextsThatBeginAsAFormulaAreGuardedUnlessRaw) {
  const std::vector<std::string> formulas = {"=1+2", "+1", "-1", "@A1", "\tx", "\rx", "-"};
  for (const CsvText text : {CsvText::kGuarded, CsvText::kRaw}) {
    CsvRow row(text);
    row.Number(-5);
    for (const std::string& formula : formulas) row.Text(formula);
    row.Text("a=b");
    const std::string g = text == CsvText::kGuarded ? "'" : "";
    EXPECT_EQ(row.Finish(), "-5," + g + "=1+2," + g + "+1," + g + "-1," + g + "@A1," + g +
                                "\tx,\"" + g + "\rx\"," + g + "-,a=b\r\n");
  }
}

}  // namespace
}  // namespace tarnwick
