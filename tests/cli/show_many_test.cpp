// show for many records at once: the records a word names, the conditions of --where, the
// three forms, and a file too short for what was asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "command_run.h"
#include "command_test.h"
#include "control_free.h"
#include "csv_reader.h"
#include "game_dir.h"
#include "host_records.h"
#include "json_value.h"
#include "listing_output.h"
#include "race_lists.h"
#include "small_game.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::CommandRun;
using testing::HostFileBytes;
using testing::PutLittleEndian;
using testing::RecordStart;

// Builds a small game whose field values follow from the record number, then runs show on it and
// compares the output with answers worked out by hand. WriteKnownGame has to come first in each
// test, since the expected numbers rest on its values; some tests then read a file back, damage it
// and write it again. Numbers reduces a JSON listing to its record numbers for the selection
// table, while the other tests compare output, error text and exit status directly. The three
// constants are record sizes in bytes, used to find where a record starts.
constexpr int kPlanet = 85;
constexpr int kShip = 107;
constexpr int kBase = 156;

// Overwrites only as many bytes as the text has, adding neither padding nor a terminator, so a
// caller that wants a field filled passes the blanks itself. The checked at() throws if the text
// would run past the end of the file.
void PutText(Bytes& bytes, std::size_t position, const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) bytes.at(position + i) = text[i];
}

// Both ends are included, so Range(1, 3) gives 1, 2, 3. A first above last gives an empty list.
std::vector<int> Range(int first, int last) {
  std::vector<int> numbers;
  for (int n = first; n <= last; ++n) numbers.push_back(n);
  return numbers;
}

// Record numbers start at 1 and positions at 0, so AllBut(50) erases position 49 and leaves 499
// numbers. The argument must lie between 1 and 500, or the iterator would point outside the list.
std::vector<int> AllBut(int left_out) {
  std::vector<int> numbers = Range(1, 500);
  numbers.erase(numbers.begin() + (left_out - 1));
  return numbers;
}

class ShowManyTest : public testing::CommandTest {
 protected:
  // 500 planets whose values are known: planet n has n mines and its number in the planet
  // word; FL "ABC" on every hundredth, "ab " on 7, "XYZ" elsewhere; colonist happiness -5 on
  // 3, -300 on 6, 50 elsewhere; amorphous natives on 1 to 5; race 11 owns 10. 500 ships, the
  // second named "Kite One" and the only one owned (by race 1); and 500 starbases, base 4
  // alone owned (by race 2), with two hulls in slot 5.
  void WriteKnownGame() const {
    Bytes planets = HostFileBytes(500, kPlanet);
    for (int n = 1; n <= 500; ++n) {
      const std::size_t at = RecordStart(n, kPlanet);
      PutLittleEndian(planets, at + 2, n, 2);
      PutLittleEndian(planets, at + 7, n, 2);
      PutText(planets, at + 4, n % 100 == 0 ? "ABC" : n == 7 ? "ab " : "XYZ");
      PutLittleEndian(planets, at + 69, n == 3 ? 0xFFFB : n == 6 ? 0xFED4 : 50, 2);
      PutLittleEndian(planets, at + 79, n <= 5 ? 5 : 0, 2);
      PutLittleEndian(planets, at + 0, n == 10 ? 11 : 0, 2);
    }
    dir_.Write("pdata.hst", planets);
    Bytes ships = HostFileBytes(500, kShip);
    PutText(ships, RecordStart(2, kShip) + 45, "Kite One            ");
    PutLittleEndian(ships, RecordStart(2, kShip) + 2, 1, 2);
    dir_.Write("ship.hst", ships);
    Bytes bases = HostFileBytes(500, kBase);
    PutLittleEndian(bases, RecordStart(4, kBase) + 32 + 2 * 5, 2, 2);
    PutLittleEndian(bases, RecordStart(4, kBase) + 2, 2, 2);
    dir_.Write("bdata.hst", bases);
    // Slot 1 of each race's list holds the race's number.
    dir_.Write("truehull.dat",
               testing::RaceListFile([](int race, int slot) { return slot == 1 ? race : slot; }));
    testing::WriteSmallSpecs(dir_);
  }

  // The numbers of the records show printed as JSON Lines.
  std::vector<int> Numbers(const std::vector<std::string>& arguments) const {
    std::vector<int> numbers;
    // The numbers stay in printed order and repeats are kept, so comparing the result with a list
    // also checks the sorting and the removal of duplicates.
    for (const testing::JsonValue& record : testing::ParseJsonLines(Out(arguments))) {
      numbers.push_back(static_cast<int>(record["number"].Number()));
    }
    return numbers;
  }
};

TEST_F(ShowManyTest, WordsAndConditionsChooseTheRecordsKnownToMatch) {
  WriteKnownGame();
  struct Case {
    std::string kind;
    std::string records;
    std::vector<std::string> where;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"planet", "3", {}, {3}},
      {"planet", "2-4", {}, {2, 3, 4}},
      {"planet", "3,7,9", {}, {3, 7, 9}},
      {"planet", "1-3,9", {}, {1, 2, 3, 9}},
      {"planet", "9,1-2,2", {}, {1, 2, 9}},  // ascending, each once
      {"planet", "498-500", {}, {498, 499, 500}},
      {"planet", "5-5", {}, {5}},
      {"planet", "all", {}, Range(1, 500)},
      {"planet", "all", {"MI=50"}, {50}},
      {"planet", "all", {"MI!=50"}, AllBut(50)},
      {"planet", "all", {"MI<3"}, {1, 2}},
      {"planet", "all", {"MI<=3"}, {1, 2, 3}},
      {"planet", "all", {"MI>498"}, {499, 500}},
      {"planet", "all", {"MI>=498"}, {498, 499, 500}},
      {"planet", "all", {"MI>20", "MI<24"}, {21, 22, 23}},  // every condition holds
      {"planet", "all", {"mi=50"}, {50}},
      {"planet", "all", {"FL=ABC"}, {100, 200, 300, 400, 500}},
      {"planet", "1-10", {"FL!=XYZ"}, {7}},
      {"planet", "all", {"FL=ab"}, {7}},  // the blank that pads the text is no part of it
      {"planet", "all", {"CH<0"}, {3, 6}},
      {"planet", "all", {"CH=-300"}, {6}},
      {"planet", "all", {"CH>=-5", "CH<50"}, {3}},
      {"planet", "all", {"NR=5"}, {1, 2, 3, 4, 5}},  // a named value by its number
      {"planet", "all", {"RA=11"}, {10}},
      {"planet", "all", {"planet>=499"}, {499, 500}},  // a field without a code, by its key
      {"planet", "1-5,9", {"NR!=5"}, {9}},
      {"planet", "7", {"MI=8"}, {}},  // one record that fails a condition prints nothing
      {"ship", "1-2", {"name=Kite One"}, {2}},
      {"ship", "1-2", {"name!=Kite One"}, {1}},
      // "all" is the records that hold something; a range names records exactly, empty too.
      {"ship", "all", {}, {2}},
      {"ship", "1-2", {}, {1, 2}},
      {"starbase", "all", {}, {4}},
      {"starbase", "all", {"H5>0"}, {4}},
      {"starbase", "all", {"h5=2", "RA=2"}, {4}},
      {"starbase", "all", {"RA=0"}, {}},
      {"starbase", "1-5", {"RA=0"}, {1, 2, 3, 5}},
      {"racelist", "all", {"1>9"}, {10, 11}},
      {"racelist", "A-B", {}, {10, 11}},
      {"racelist", "1,b", {}, {1, 11}},
      {"racelist", "2", {"1=2"}, {2}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"show", c.kind, c.records, "--json"};
    for (const std::string& condition : c.where) {
      arguments.push_back("--where");
      arguments.push_back(condition);
    }
    SCOPED_TRACE(testing::Typed(arguments));
    EXPECT_EQ(Numbers(arguments), c.expected);
  }
}

TEST_F(ShowManyTest, ManyRecordsPrintTheSingleRecordsFormsTogether) {
  WriteKnownGame();
  std::string blocks;
  std::string lines;
  for (const char* planet : {"2", "3", "9"}) {
    if (!blocks.empty()) blocks += "\n";
    blocks += Run({"show", "planet", planet}).out;
    lines += Run({"show", "planet", planet, "--json"}).out;
  }
  // Text: one block a record, a blank line between; JSON: one object a line.
  EXPECT_EQ(Run({"show", "planet", "2-3,9"}).out, blocks);
  EXPECT_EQ(Run({"show", "planet", "2-3,9", "--json"}).out, lines);
  const CommandRun racelists = Run({"show", "racelist", "1-2"});
  EXPECT_EQ(racelists.out,
            Run({"show", "racelist", "1"}).out + "\n" + Run({"show", "racelist", "2"}).out);

  const std::vector<testing::CsvRecord> csv =
      testing::ParseCsv(Run({"show", "planet", "2-3,9", "--csv"}).out);
  ASSERT_EQ(csv.size(), 4u);
  const testing::CsvRecord header = {"kind",    "number", "RA",         "RA_name", "RA_short_name",
                                     "planet",  "FL",     "MI",         "FA",      "DE",
                                     "NS",      "TS",     "DS",         "MS",      "CC",
                                     "SU",      "MO",     "NG",         "TG",      "DG",
                                     "MG",      "ND",     "TD",         "DD",      "MD",
                                     "CT",      "NT",     "CH",         "CH_name", "NH",
                                     "NH_name", "NO",     "NO_name",    "NC",      "NR",
                                     "NR_name", "PT",     "build_base", "name",    "x",
                                     "y",       "change"};
  EXPECT_EQ(csv[0], header);
  EXPECT_EQ(csv[1][0], "planet");
  EXPECT_EQ(csv[1][1], "2");
  EXPECT_EQ(csv[3][1], "9");
  EXPECT_EQ(csv[1][3], "None");
  EXPECT_EQ(csv[1][35], "Amorphous");  // plain: no padding and no " [5]"
  EXPECT_EQ(csv[1].back(), "0");       // the game has no change yet

  // A CSV of no record is its header alone.
  const CommandRun none = Run({"show", "planet", "all", "--csv", "--where", "MI>500"});
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(testing::ParseCsv(none.out), std::vector<testing::CsvRecord>{header});
}

TEST_F(ShowManyTest, RecordsPastTheEndOfAShortFileAreLeftOutWithOneWarning) {
  WriteKnownGame();
  // Three whole planets, and record 4 cut off before the bytes its screen reads end.
  Bytes planets = dir_.Read("pdata.hst");
  // Record 4 keeps 81 of its 85 bytes. A record that is only partly there does not count as held,
  // so the file holds 3 and 500 - 3 = 497 are left out.
  planets.resize(RecordStart(4, kPlanet) + 81);
  dir_.Write("pdata.hst", planets);

  const CommandRun all = Run({"show", "planet", "all"});
  EXPECT_EQ(all.status, 0);
  EXPECT_EQ(all.err,
            "tarnwick: pdata.hst holds 3 records; 497 records asked for lie past its end and "
            "are left out\n");
  // Standard output is exactly that of the three whole records, so the warning goes to standard
  // error alone and cannot spoil a listing that is piped on.
  EXPECT_EQ(all.out, Run({"show", "planet", "1-3"}).out);
  // The warning depends on what was asked for, not on the file being short: a range that lies
  // wholly inside it is silent.
  EXPECT_EQ(Run({"show", "planet", "1-3"}).err, "");

  const CommandRun some = Run({"show", "planet", "2-4,9", "--json"});
  EXPECT_EQ(some.status, 0);
  // Of 2, 3, 4 and 9, the first two are printed and the last two are counted in the warning.
  EXPECT_EQ(testing::ParseJsonLines(some.out).size(), 2u);
  EXPECT_EQ(some.err,
            "tarnwick: pdata.hst holds 3 records; 2 records asked for lie past its end and are "
            "left out\n");

  const CommandRun past = Run({"show", "planet", "5-9", "--csv"});
  // A range that lies entirely past the end still succeeds, unlike the single number tried below.
  EXPECT_EQ(past.status, 0);
  EXPECT_EQ(testing::ParseCsv(past.out).size(), 1u);  // the header
  EXPECT_NE(past.err, "");

  // One number is still a record that must be there.
  const CommandRun one = Run({"show", "planet", "4"});
  EXPECT_EQ(one.status, 1);
  EXPECT_EQ(one.out, "");
  EXPECT_NE(one.err.find("Runtime error 100"), std::string::npos) << one.err;

  // Forty bytes are less than one 85-byte record, so the file exists but holds none, and a range
  // still ends with status 0.
  dir_.Write("pdata.hst", Bytes(40, 0));
  const CommandRun empty = Run({"show", "planet", "1-2"});
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.out, "");
  EXPECT_EQ(empty.err,
            "tarnwick: pdata.hst holds 0 records; 2 records asked for lie past its end and are "
            "left out\n");
}

TEST_F(ShowManyTest, WordsAndConditionsShowDoesNotTakeAreUsageErrors) {
  WriteKnownGame();
  // The first nine fail on the records word: a number outside 1 to 500 or 1 to 11, a range running
  // backwards (B-A is 11 to 10), or an empty or malformed part. The others fail on the options:
  // two formats at once, an unknown key, a missing or unknown operator, a value that is no plain
  // number, an ordering asked of a text, or no condition at all.
  const std::vector<std::vector<std::string>> cases = {
      {"show", "planet", "0-3"},
      {"show", "planet", "3-1"},
      {"show", "planet", "1,,2"},
      {"show", "planet", "1,"},
      {"show", "planet", "1-2-3"},
      {"show", "planet", "alls"},
      {"show", "planet", "1-501"},
      {"show", "racelist", "1-12"},
      {"show", "racelist", "B-A"},
      {"show", "planet", "all", "--json", "--csv"},
      {"show", "planet", "all", "--where", "XX=1"},
      {"show", "ship", "all", "--where", "XL=1"},  // listed on the screen, but no field
      {"show", "planet", "all", "--where", "MI"},
      {"show", "planet", "all", "--where", "=5"},
      {"show", "planet", "all", "--where", "MI!5"},
      {"show", "planet", "all", "--where", "MI=abc"},
      {"show", "planet", "all", "--where", "MI="},
      {"show", "planet", "all", "--where", "MI=+5"},
      {"show", "planet", "all", "--where", "FL<ABC"},
      {"show", "planet", "all", "--where", "mission=1"},  // a ship's key, not a planet's
      {"show", "planet", "all", "--where"},
  };
  for (const std::vector<std::string>& arguments : cases) {
    SCOPED_TRACE(testing::Typed(arguments));
    const CommandRun run = Run(arguments);
    EXPECT_EQ(run.status, 2) << run.err;
    // Nothing may be printed before the mistake is noticed, so even a bad condition after a good
    // records word leaves standard output empty.
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("Try 'tarnwick --help'."), std::string::npos) << run.err;
  }
  EXPECT_EQ(Run({"show", "planet", "all", "--where", "XX=1"}).err,
            "tarnwick: --where 'XX=1': no field of a planet has the key 'XX'\n"
            "Try 'tarnwick --help'.\n");
}

// A ship named with quotes, commas, line ends, control bytes and bytes from 0x80 up.
TEST_F(ShowManyTest, HostileBytesInANameStayInsideTheirQuotedCsvField) {
  WriteKnownGame();
  Bytes ships = dir_.Read("ship.hst");
  PutText(ships, RecordStart(1, kShip) + 45, "a\"b,c\r\nd\x1b[2J\x9b\xff\"\"  ,e");
  dir_.Write("ship.hst", ships);
  const std::string glyphs = "a\"b,c\u266a\u25d9d\u2190[2J\u00a2\u00a0\"\"  ,e";

  const CommandRun run = Run({"show", "ship", "1-2", "--csv"});
  EXPECT_EQ(run.status, 0) << run.err;
  std::string without_line_ends = run.out;
  for (std::size_t at; (at = without_line_ends.find("\r\n")) != std::string::npos;) {
    without_line_ends.erase(at, 2);
  }
  EXPECT_TRUE(testing::FreeOfControls(without_line_ends, false)) << run.out;
  EXPECT_NE(run.out.find(",\"a\"\"b,c\u266a"), std::string::npos) << run.out;
  const std::vector<testing::CsvRecord> csv = testing::ParseCsv(run.out);
  ASSERT_EQ(csv.size(), 3u);
  const std::size_t name = std::find(csv[0].begin(), csv[0].end(), "name") - csv[0].begin();
  ASSERT_LT(name, csv[0].size());
  for (const testing::CsvRecord& record : csv) EXPECT_EQ(record.size(), csv[0].size());
  EXPECT_EQ(csv[1][name], glyphs);
  EXPECT_EQ(csv[2][name], "Kite One");  // less the blanks that pad it

  const std::vector<testing::JsonValue> json =
      testing::ParseJsonLines(Run({"show", "ship", "1-2", "--json"}).out);
  ASSERT_EQ(json.size(), 2u);
  EXPECT_EQ(json[0]["name"]["value"].Text(), glyphs);
  EXPECT_EQ(json[0]["format"].Number(), 3);
}

// A name the host never set is NUL bytes: padding, as trailing blanks are, so JSON and CSV give
// "" (and a name cut short by NULs its text alone); a NUL within the name is kept, as a blank.
// What show gives, applied back, changes nothing.
TEST_F(ShowManyTest, ANameOfNulsIsEmptyInJsonAndCsv) {
  WriteKnownGame();
  Bytes ships = dir_.Read("ship.hst");
  PutText(ships, RecordStart(3, kShip) + 45, std::string("Ibis") + std::string(16, '\0'));
  PutText(ships, RecordStart(4, kShip) + 45, std::string("A\0B \0", 6));
  dir_.Write("ship.hst", ships);
  const std::vector<std::string> names = {"", "Kite One", "Ibis", "A B"};
  const std::vector<testing::JsonValue> json =
      testing::ParseJsonLines(Out({"show", "ship", "1-4", "--json", "--fields", "name"}));
  const std::vector<testing::CsvRecord> csv =
      testing::ParseCsv(Out({"show", "ship", "1-4", "--csv", "--fields", "name"}));
  ASSERT_EQ(json.size(), names.size());
  ASSERT_EQ(csv.size(), names.size() + 1);
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(json[i]["name"]["value"].Text(), names[i]) << i;
    EXPECT_EQ(csv[i + 1][2], names[i]) << i;
  }
  const std::string shown = Out({"show", "ship", "1-4", "--json"});
  dir_.Write("shown.json", Bytes(shown.begin(), shown.end()));
  const Bytes before = dir_.Read("ship.hst");
  EXPECT_EQ(Run({"apply", "shown.json"}).err, "tarnwick: nothing changed\n");
  EXPECT_EQ(dir_.Read("ship.hst"), before);
}

// A player names a ship; a host opens the CSV in a spreadsheet. A name that begins as a
// formula does comes out as text, and --csv-raw gives it exactly, for scripts.
TEST_F(ShowManyTest, ANameThatBeginsAsAFormulaIsGuardedUnlessAskedForRaw) {
  WriteKnownGame();
  const std::vector<std::string> names = {
      "=HYPERLINK(\"//x.y\")", "+1+cmd", "-2-3", "@SUM(A1)", "\tTabbed", "\rReturned", "Plain"};
  Bytes ships = HostFileBytes(static_cast<int>(names.size()), kShip);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const int ship = static_cast<int>(i) + 1;
    PutText(ships, RecordStart(ship, kShip) + 45, (names[i] + std::string(20, ' ')).substr(0, 20));
    PutLittleEndian(ships, RecordStart(ship, kShip) + 9, 0x10000 - ship, 2);  // waypoint dX -n
  }
  dir_.Write("ship.hst", ships);
  const auto column = [](const testing::CsvRecord& header, const std::string& key) {
    const std::size_t at = std::find(header.begin(), header.end(), key) - header.begin();
    EXPECT_LT(at, header.size()) << key;
    return at;
  };
  // As --csv-raw gives them: a tab or a CR in a game file shows as its glyph, which no
  // spreadsheet reads as a formula.
  const std::vector<std::string> raw = {
      "=HYPERLINK(\"//x.y\")", "+1+cmd",         "-2-3", "@SUM(A1)",
      "\u25cbTabbed",          "\u266aReturned", "Plain"};
  const std::vector<std::string> guarded = {
      "'=HYPERLINK(\"//x.y\")", "'+1+cmd",        "'-2-3", "'@SUM(A1)",
      "\u25cbTabbed",           "\u266aReturned", "Plain"};
  for (const bool as_raw : {false, true}) {
    SCOPED_TRACE(as_raw ? "--csv-raw" : "--csv");
    const std::vector<testing::CsvRecord> csv =
        testing::ParseCsv(Out({"show", "ship", "1-7", as_raw ? "--csv-raw" : "--csv"}));
    ASSERT_EQ(csv.size(), names.size() + 1);
    const std::size_t name = column(csv[0], "name");
    const std::size_t dx = column(csv[0], "waypoint_dx");
    for (std::size_t i = 0; i < names.size(); ++i) {
      const std::string& cell = csv[i + 1][name];
      EXPECT_EQ(cell.substr(0, cell.find_last_not_of(' ') + 1), (as_raw ? raw : guarded)[i]);
      EXPECT_EQ(csv[i + 1][dx], "-" + std::to_string(i + 1)) << "a negative number stays a number";
    }
  }
  // --csv beside --csv-raw asks for nothing more; JSON and raw CSV are two forms at once.
  EXPECT_EQ(Out({"show", "ship", "1-7", "--csv", "--csv-raw"}),
            Out({"show", "ship", "1-7", "--csv-raw"}));
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"show", "ship", "1", "--json", "--csv-raw"},
        std::vector<std::string>{"set", "ship", "1", "FU", "5", "--csv-raw"},
        std::vector<std::string>{"log", "--csv-raw"}}) {
    const CommandRun run = Run(arguments);
    EXPECT_EQ(run.status, 2) << testing::Typed(arguments);
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(Run({"show", "ship", "1", "--json", "--csv-raw"}).err,
            "tarnwick: --json and --csv-raw do not go together\nTry 'tarnwick --help'.\n");
}

}  // namespace
}  // namespace tarnwick
