// Taking the command line apart: options anywhere, "--", and the numbers it names.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/arguments.h"
#include "cli/command_line.h"
#include "cli/record_arguments.h"
#include "formats/json_writer.h"
#include "program_words.h"
#include "records/record_limits.h"

namespace tarnwick {
namespace {

// The words go through a named local because argc and argv must come from the same object, and
// that object has to stay alive while ParseArguments reads them.
Arguments Parse(std::vector<std::string> words) {
  testing::ProgramWords line(std::move(words));
  return ParseArguments(line.argc(), line.argv());
}

TEST(CommandLineWords, OptionsStandAnywhereAndDoubleDashEndsThem) {
  const Arguments arguments = Parse({"show", "--json", "planet", "7", "--force"});
  EXPECT_TRUE(arguments.json);
  EXPECT_TRUE(arguments.force);
  EXPECT_EQ(arguments.words, (std::vector<std::string>{"show", "planet", "7"}));

  // Behind "--" even a word spelt like a known option is an ordinary word, so "--json" lands last
  // in words and leaves the flag false.
  const Arguments literal = Parse({"set", "--", "planet", "1", "FL", "--json"});
  EXPECT_FALSE(literal.json);
  EXPECT_EQ(literal.words.back(), "--json");
}

TEST(CommandLineWords, UnknownOptionsAreUsageErrors) {
  EXPECT_THROW(Parse({"show", "--jsn", "planet", "1"}), UsageError);
  EXPECT_THROW(Parse({"-x"}), UsageError);
  EXPECT_TRUE(Parse({"-h"}).help);
  EXPECT_TRUE(Parse({"--version"}).version);
}

// The modes' tables name only options the parser knows, and every option it knows is in one of
// them: none can be typed that every mode refuses, nor listed that none can type.
TEST(CommandLineWords, EveryOptionIsSomeModesAndEveryModesOptionIsKnown) {
  std::set<std::string> known;
  for (std::string spelling : OptionSpellings()) {
    if (!spelling.starts_with("--")) continue;
    if (spelling.ends_with('=')) spelling.pop_back();
    known.insert(spelling.substr(2));
  }
  std::set<std::string> taken;
  for (const std::string_view name : EveryModesOptions()) taken.emplace(name);
  for (const std::string_view mode : ModeNames()) {
    for (const std::string_view name : OptionsOf(mode)) {
      EXPECT_TRUE(known.contains(std::string(name))) << mode << " --" << name;
      taken.emplace(name);
    }
  }
  EXPECT_EQ(taken, known);
  EXPECT_TRUE(OptionsOf("bogus").empty());
}

// One rule for every mode's form: JSON or one of the CSVs, text without them.
TEST(CommandLineWords, TheFormAskedIsOneOfTextJsonLinesCsvAndRawCsv) {
  struct Case {
    std::vector<std::string> words;
    OutputForm form;
  };
  const Case cases[] = {
      {{"diff", "a"}, OutputForm::kText},
      {{"check", "--json"}, OutputForm::kJsonLines},
      {{"show", "ship", "1", "--csv"}, OutputForm::kCsv},
      {{"show", "ship", "1", "--csv-raw"}, OutputForm::kCsvRaw},
      {{"show", "ship", "1", "--csv", "--csv-raw"}, OutputForm::kCsvRaw},
  };
  for (const Case& c : cases) EXPECT_EQ(FormAsked(Parse(c.words)), c.form) << c.words.back();
  for (const char* csv : {"--csv", "--csv-raw"}) {
    try {
      FormAsked(Parse({"log", "--json", csv}));
      ADD_FAILURE() << csv << " beside --json was taken";
    } catch (const UsageError& error) {
      EXPECT_EQ(std::string(error.what()),
                std::string("--json and ") + csv + " do not go together");
    }
  }
}

TEST(CommandLineWords, DirectoriesComeInEveryFormInTheOrderGiven) {
  // The last form is a cluster: in "-hCe" the h sets help, and the C takes the rest of the word,
  // "e", as its directory. "-C" and "--directory" standing alone take the next word instead, so
  // neither "a" nor "d" shows up in words.
  const Arguments arguments =
      Parse({"-C", "a", "show", "-Cb", "--directory=c", "planet", "--directory", "d", "-hCe", "7"});
  EXPECT_EQ(arguments.directories, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  EXPECT_TRUE(arguments.help);
  EXPECT_EQ(arguments.words, (std::vector<std::string>{"show", "planet", "7"}));
  // The next word is the directory, whatever it looks like.
  EXPECT_EQ(Parse({"-C", "--json"}).directories, (std::vector<std::string>{"--json"}));
  EXPECT_FALSE(Parse({"-C", "--json"}).json);
  // As the last word, "--directory" has nothing left to take as its value.
  EXPECT_THROW(Parse({"show", "--directory"}), UsageError);
}

TEST(CommandLineWords, AMinusSignAndADigitBeginAValue) {
  // "-0" and "-10" stay values because a digit follows the minus, and so does a lone "-". In "-x0"
  // a letter follows, which makes it an unknown option.
  const Arguments arguments = Parse({"set", "planet", "1", "MI", "-0", "CH", "-10", "FL", "-"});
  EXPECT_EQ(arguments.words,
            (std::vector<std::string>{"set", "planet", "1", "MI", "-0", "CH", "-10", "FL", "-"}));
  EXPECT_THROW(Parse({"set", "planet", "1", "MI", "-x0"}), UsageError);
}

TEST(CommandLineWords, CountsAreDecimalDigitsWithinTheirRange) {
  struct Case {
    const char* word;
    int expected;  // -1: refused
  };
  // 500 and 501 lie on either side of the upper limit, 0 just under the lower one. Leading zeros
  // are allowed, signs are not, even where the number would fit. 99999999999 is too large for a
  // 32-bit int and must be refused, not wrapped into the range.
  const Case cases[] = {{"1", 1},    {"500", 500}, {"007", 7},         {"0", -1},
                        {"501", -1}, {"", -1},     {"+5", -1},         {"-1", -1},
                        {"$1F", -1}, {"5x", -1},   {"99999999999", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    if (c.expected < 0) {
      EXPECT_THROW(ParseCount(c.word, 1, kRecordCount, "a planet"), UsageError);
    } else {
      EXPECT_EQ(ParseCount(c.word, 1, kRecordCount, "a planet"), c.expected);
    }
  }
}

// Change numbers and log's counts: any 32-bit number but 0, so that none wraps.
TEST(CommandLineWords, ChangeNumbersAndCountsAreOneOrMore) {
  struct Case {
    const char* word;
    std::int64_t expected;  // -1: refused
  };
  const Case cases[] = {{"1", 1},
                        {"007", 7},
                        {"4294967295", 4294967295},
                        {"0", -1},
                        {"000", -1},
                        {"4294967296", -1},
                        {"99999999999", -1},
                        {"", -1},
                        {"+1", -1},
                        {"-1", -1},
                        {"1x", -1},
                        {" 1", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    if (c.expected < 0) {
      EXPECT_THROW(ParseOneOrMore(c.word, "a count"), UsageError);
    } else {
      EXPECT_EQ(ParseOneOrMore(c.word, "a count"), c.expected);
    }
  }
  try {
    ParseOneOrMore("4294967296", "a change number");
    ADD_FAILURE() << "taken";
  } catch (const UsageError& error) {
    EXPECT_STREQ(error.what(), "a change number must be 1 or more, not '4294967296'");
  }
}

// Letters of either case carry on after 9, A for 10 and B for 11, and the decimal form works too.
// 12 and C are each one past the last race.
TEST(CommandLineWords, RacesTakeTheLettersOfTheRacePrompt) {
  EXPECT_EQ(ParseRace("A"), 10);
  EXPECT_EQ(ParseRace("b"), 11);
  EXPECT_EQ(ParseRace("11"), 11);
  EXPECT_THROW(ParseRace("12"), UsageError);
  EXPECT_THROW(ParseRace("C"), UsageError);
}

TEST(JsonWriter, EscapesTextsAndNestsInOrder) {
  // The outer braces are never asked for here: the writer supplies them, and Finish closes the
  // object and adds the line break. Each End closes the innermost array or object still open, so
  // the calls must nest as the output does.
  JsonWriter json;
  json.Number("format", 1);
  json.Text("name", "a\"b\\c\x01");
  json.OptionalText("none", std::nullopt);
  json.BeginArray("slots");
  json.Number("", 3);
  json.Number("", -4);
  json.End();
  json.BeginObject("RA");
  json.Text("label", "ce");
  json.End();
  EXPECT_EQ(json.Finish(),
            "{\"format\":1,\"name\":\"a\\\"b\\\\c\\u0001\",\"none\":null,\"slots\":[3,-4],"
            "\"RA\":{\"label\":\"ce\"}}\n");
}

}  // namespace
}  // namespace tarnwick
