// The command line as a script runs it: the built binary, its output, its statuses, the files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "command_run.h"
#include "control_free.h"
#include "game_dir.h"
#include "host_records.h"
#include "json_value.h"
#include "race_lists.h"
#include "small_game.h"
#include "spec_records.h"
#include "text_parts.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::CommandRun;
using testing::FilesIn;
using testing::GameDir;
using testing::HostFileBytes;
using testing::ParseJson;
using testing::PutLittleEndian;
using testing::ReadLittleEndian;
using testing::RecordStart;

// Record sizes in bytes of pdata.hst, ship.hst and bdata.hst. The tests find a field as
// RecordStart(number, size) plus its offset in the record, so a wrong size here would make them
// look into a neighbouring record.
constexpr int kPlanet = 85;
constexpr int kShip = 107;
constexpr int kBase = 156;

// GoogleTest builds a new fixture object for each test, so each starts with a GameDir of its own.
// Within one test the runs share that directory, and a later run sees the changes and the journal
// of the earlier ones.
class CommandLineTest : public ::testing::Test {
 protected:
  // Starts the built program with the game directory as its working directory, which is why most
  // tests pass no -C.
  CommandRun Run(const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment = {}) {
    return testing::RunCommand(TARNWICK_BINARY, arguments, dir_.Path(), environment);
  }
  // Three planets, two ships, two starbases, the lists and the four specification files.
  void WriteSmallGame() { testing::WriteSmallGame(dir_, 3, 2, 2); }

  GameDir dir_;
};

TEST_F(CommandLineTest, HelpAndVersionGoToStandardOutput) {
  const CommandRun version = Run({"--version"});
  EXPECT_EQ(version.status, 0);
  // Just the first line is compared, so the lines after it may change freely.
  EXPECT_EQ(version.out.substr(0, version.out.find('\n')), "tarnwick 0.10");
  const CommandRun help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("tarnwick show planet|ship|starbase N"), std::string::npos);
  EXPECT_EQ(help.err, "");
}

// Every form of set takes --dry-run, and the usage text says so of each.
TEST_F(CommandLineTest, HelpListsDryRunWithEveryFormOfSet) {
  const std::string help = Run({"--help"}).out;
  int forms = 0;
  for (std::size_t start = 0, end; (end = help.find('\n', start)) != std::string::npos;
       start = end + 1) {
    const std::string line = help.substr(start, end - start);
    if (line.find("tarnwick set ") == std::string::npos) continue;
    ++forms;
    EXPECT_TRUE(line.ends_with(" [--dry-run]")) << line;
  }
  EXPECT_EQ(forms, 2) << "records of the three host files, and race lists";
}

TEST_F(CommandLineTest, EveryExitStatusTellsItsCase) {
  WriteSmallGame();
  struct Case {
    std::vector<std::string> arguments;
    int status;
  };
  const std::string kSlotCodeWithAControlByte = std::string("H\x14") + "5";
  const Case cases[] = {
      {{"show", "planet", "2"}, 0},
      {{"bogus"}, 2},
      {{"show", "planet", "501"}, 2},
      {{"show", "planet", "0"}, 2},
      {{"show", "planet", "1", "--jsn"}, 2},
      {{"set", "ship", "all", "FU"}, 2},
      {{"set", "planet", "1", "MI", "1", "mi", "2"}, 2},
      {{"set", "planet", "1", "XL", "1"}, 2},
      // A byte no key gives; the starbase's slot codes would take it for H5.
      {{"set", "starbase", "1", kSlotCodeWithAControlByte, "3"}, 2},
      {{"set", "planet", "1", "MI"}, 2},
      {{"set", "racelist", "12", "1", "5"}, 2},
      {{"set", "racelist", "1", "21", "5"}, 2},
      {{"set", "planet", "1", "MI", "40000"}, 3},
      {{"undo"}, 4},
      {{"show", "planet", "4"}, 1},  // past the end of a file of three planets
  };
  const Bytes planets = dir_.Read("pdata.hst");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Typed(c.arguments));
    const CommandRun run = Run(c.arguments);
    EXPECT_EQ(run.status, c.status) << run.err;
    if (c.status != 0) {
      EXPECT_NE(run.err, "");
    }
  }
  EXPECT_EQ(dir_.Read("pdata.hst"), planets);
  EXPECT_FALSE(dir_.Exists("tarnwick.log"));

  EXPECT_NE(Run({"show", "planet", "4"}).err.find("Runtime error 100"), std::string::npos);
  EXPECT_NE(Run({"set", "planet", "1", "MI", "40000"}).err.find("0 to 32767"), std::string::npos);
  // The small game's hullspec.dat holds two hulls.
  EXPECT_EQ(Run({"set", "racelist", "1", "05", "3"}).err,
            "tarnwick: slot 05 3: refused; the field takes 0 to 2\n");
  // What was typed is quoted with an escape, never as the control byte itself.
  const std::string quoted = Run({"set", "starbase", "1", kSlotCodeWithAControlByte, "3"}).err;
  EXPECT_EQ(quoted.find('\x14'), std::string::npos);
  EXPECT_NE(quoted.find("'H\\x145'"), std::string::npos) << quoted;
}

// Whether text is UTF-8 throughout: a raw byte from 0x80 up, as a message could quote it from
// an argument, is not.
bool ValidUtf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // A stray continuation byte, 0x80 to 0xBF, gets length 2 here, but the next line refuses it.
    // Leads 0xC0 and 0xC1 could only begin overlong forms, and those above 0xF4 would pass
    // U+10FFFF, so both a raw 0x9B and a raw 0xFF fail.
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead >= 0x80 && (lead < 0xC2 || lead > 0xF4 || i + length > text.size())) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

// A lone 0x9B is a control sequence to an 8-bit terminal: every byte of an argument that is
// no UTF-8 is quoted as an escape.
TEST_F(CommandLineTest, EveryQuotedArgumentShowsItsBytesThatAreNoUtf8AsEscapes) {
  WriteSmallGame();
  const std::string hostile = "\x9b\xff\x80";
  const std::string escapes = "\\x9b\\xff\\x80";
  const std::vector<std::vector<std::string>> cases = {
      {hostile},
      {"show", "--x" + hostile, "planet", "1"},
      {"show", hostile, "1"},
      {"show", "planet", hostile},
      {"show", "racelist", hostile},
      {"set", "planet", "1", hostile, "5"},
      {"set", "planet", "1", "FL", hostile},
      {"set", "planet", "1", "MI", "9" + hostile},
      {"undo", hostile},
      {"-C", hostile, "show", "planet", "1"},
  };
  for (const std::vector<std::string>& arguments : cases) {
    const CommandRun run = Run(arguments);
    EXPECT_NE(run.status, 0) << run.err;
    EXPECT_TRUE(ValidUtf8(run.err)) << run.err;
    EXPECT_NE(run.err.find(escapes), std::string::npos) << run.err;
  }
  EXPECT_EQ(dir_.Read("pdata.hst"), HostFileBytes(3, kPlanet));
}

// A refused value is quoted as it was typed, valid UTF-8 as it is, and the message gives the
// real reason; a byte that is no UTF-8, or a control code, shows as an escape.
TEST_F(CommandLineTest, ARefusedValueIsQuotedAsTypedWithTheReason) {
  WriteSmallGame();
  const std::string name_takes = "; the field takes up to 20 characters, none a control code";
  const std::string code_takes = "; the field takes up to 3 printable ASCII characters";
  struct Case {
    std::string field;
    std::string value;
    std::string message;  // all of standard error
  };
  const Case cases[] = {
      {"name", "caf\u00e9 \u2603",
       "name caf\u00e9 \u2603: refused; '\u2603' has no glyph in the game's character set" +
           name_takes},
      {"name", "\u2665 Kestrel",  // CP437 0x03
       "name \u2665 Kestrel: refused; '\u2665' stands for a control code in the game's "
       "character set" +
           name_takes},
      {"name", "Kite\x1b[2J", "name Kite\\x1b[2J: refused; '\\x1b' is a control code" + name_takes},
      {"name", "Kite\xc2\x9b",
       "name Kite\\xc2\\x9b: refused; '\\xc2\\x9b' is a control code" + name_takes},
      {"name", "Kite\xff", "name Kite\\xff: refused; '\\xff' is not UTF-8" + name_takes},
      {"name", std::string(21, 'z'),
       "name " + std::string(21, 'z') + ": refused; it is 21 characters long" + name_takes},
      {"FL", "\u00e4", "FL \u00e4: refused; '\u00e4' is not printable ASCII" + code_takes},
      {"FL", "a\x1b", "FL a\\x1b: refused; '\\x1b' is not printable ASCII" + code_takes},
      {"FL", "\xff", "FL \\xff: refused; '\\xff' is not printable ASCII" + code_takes},
      {"FL", "abcd", "FL abcd: refused; it is 4 characters long" + code_takes},
      {"FL", "", "FL : refused; it is empty" + code_takes},
      // A number's range says it all.
      {"FU", "9\xff", "FU 9\\xff: refused; the field takes 0 to 32767"},
  };
  const Bytes ships = dir_.Read("ship.hst");
  for (const Case& c : cases) {
    const std::vector<std::string> words = {"set", "ship", "1", c.field, c.value};
    SCOPED_TRACE(testing::Typed(words));
    const CommandRun run = Run(words);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, "tarnwick: " + c.message + "\n");
  }
  EXPECT_EQ(dir_.Read("ship.hst"), ships);
  EXPECT_EQ(Run({"show", "caf\u00e9", "1"}).err,
            "tarnwick: unknown kind of record 'caf\u00e9'\nTry 'tarnwick --help'.\n");
}

// A ship or base of owner 0 is an empty record: new makes none with other bytes set.
TEST_F(CommandLineTest, NewRefusesAnOwnerOfNone) {
  WriteSmallGame();
  dir_.Write("hullspec.dat", testing::HullSpecRecords({{0, 0, 0, 10, 50, 100, 1}}));
  Bytes planets = dir_.Read("pdata.hst");
  testing::PutLittleEndian(planets, RecordStart(2, kPlanet), 4, 2);
  dir_.Write("pdata.hst", planets);
  const auto before = testing::FilesIn(dir_.Path());
  const struct {
    std::vector<std::string> words;
    std::string err;
  } cases[] = {
      {{"new", "ship", "--owner", "1", "--hull", "1", "--x", "1", "--y", "1", "RA", "0"},
       "tarnwick: RA 0: refused; a new ship needs an owner\n"},
      {{"new", "starbase", "2", "RA", "0"},
       "tarnwick: RA 0: refused; a new starbase needs an owner\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Typed(c.words));
    const CommandRun run = Run(c.words);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(testing::FilesIn(dir_.Path()), before) << "nothing written, no journal made";
}

TEST_F(CommandLineTest, MissingOrReadOnlyGameFilesExitWithFive) {
  // Only the planet file exists here, so showing a ship or a race list and writing the report each
  // lack a file they need.
  dir_.Write("pdata.hst", HostFileBytes(3, kPlanet));
  EXPECT_EQ(Run({"show", "ship", "1"}).status, 5);
  EXPECT_EQ(Run({"show", "racelist", "1"}).status, 5);
  EXPECT_EQ(Run({"report"}).status, 5);
  // Mode 0444 takes away write permission and leaves reading, so set must fail at the file while
  // show still works.
  chmod((dir_.Path() / "pdata.hst").c_str(), 0444);
  const CommandRun refused = Run({"set", "planet", "1", "MI", "5"});
  EXPECT_EQ(refused.status, 5) << refused.err;
  EXPECT_EQ(Run({"show", "planet", "1"}).status, 0);  // show only reads
}

// Run outside the game's directory, a mode says where it looked and how to look elsewhere.
TEST_F(CommandLineTest, AMissingGameFileIsToldWithTheDirectoryItWasLookedForIn) {
  // Named as typed: UTF-8 as it is, a byte that is none as an escape.
  const std::filesystem::path game = dir_.Path() / "the game \u00e9\xff";
  std::filesystem::create_directory(game);
  const std::string in_game = " in '" + std::filesystem::canonical(dir_.Path()).string() +
                              "/the game \u00e9\\xff' (-C DIR works on the game in DIR)\n";
  testing::WriteSmallGame(dir_, 3, 2, 2);
  ASSERT_EQ(Run({"set", "planet", "1", "MI", "5"}).status, 0);
  std::filesystem::copy(dir_.Path() / "tarnwick.log", game);
  std::filesystem::copy(dir_.Path() / "truehull.dat", game);
  struct Case {
    std::vector<std::string> words;
    std::string missing;
  };
  const Case cases[] = {
      {{"show", "planet", "1"}, "pdata.hst is missing"},
      {{"show", "racelist", "1"}, "hullspec.dat is missing"},
      {{"set", "planet", "1", "MI", "6"}, "pdata.hst is missing or not writable"},
      {{"report"}, "truehull.dat or hullspec.dat is missing"},
      {{"undo"}, "pdata.hst cannot be opened for reading and writing"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words = {"-C", game.filename().string()};
    words.insert(words.end(), c.words.begin(), c.words.end());
    SCOPED_TRACE(testing::Typed(words));
    const CommandRun run = Run(words);
    EXPECT_EQ(run.status, 5);
    EXPECT_EQ(run.err, "tarnwick: " + c.missing + in_game);
  }
}

// A file named as typed, in a run-time error's report too: no byte of it steers the terminal.
TEST_F(CommandLineTest, ARunTimeErrorNamesATypedFileAsTyped) {
  WriteSmallGame();
  const std::pair<std::string, std::string> cases[] = {
      {"gone/\x1b[2J", "gone/\\x1b[2J"},
      {"gone/\xc2\x9b"
       "2J",
       "gone/\\xc2\\x9b2J"},  // U+009B, the 8-bit CSI
      {"gone/\x9b"
       "2J",
       "gone/\\x9b2J"},
  };
  for (const auto& [name, shown] : cases) {
    const CommandRun run = Run({"map", "-o", name});
    EXPECT_EQ(run.status, 1);
    // After the small game's warning that it places no planet.
    EXPECT_EQ(run.err.substr(run.err.find("Runtime")),
              "Runtime error 002 at create " + shown + " byte 0.\n");
  }
}

TEST_F(CommandLineTest, AFailedWriteToStandardOutputIsAFailure) {
  WriteSmallGame();
  // The command itself is valid and its game files are in order, so the lost output is the one
  // reason for status 1.
  const CommandRun run =
      testing::RunCommand(TARNWICK_BINARY, {"show", "planet", "1"}, dir_.Path(),
                          testing::RunOptions{.lost_output = testing::LostOutput::kFullDevice});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Runtime error"), std::string::npos);
}

// Under a file-size limit a write fails as a full disk does; the signal the system sends for it
// must not end the program part way.
TEST_F(CommandLineTest, AFileSizeLimitFailsTheWriteWithStatusOneAndLeavesTheFilesWhole) {
  WriteSmallGame();
  // This first change creates the journal, whose length then serves as the limit for the runs
  // below.
  ASSERT_EQ(Run({"set", "planet", "1", "MI", "5"}).status, 0);
  const Bytes planets = dir_.Read("pdata.hst");
  const Bytes journal = dir_.Read("tarnwick.log");
  const std::string old_report = "the report of an earlier turn\r\n";
  // An earlier report has to survive a failed new one, so the test puts one there with known
  // contents.
  dir_.Write("tarnwick.dat", Bytes(old_report.begin(), old_report.end()));
  const auto files = [this] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
      names.push_back(entry.path().filename().string());
    }
    // A directory iterator gives names in no fixed order; sorting makes the two lists comparable.
    std::sort(names.begin(), names.end());
    return names;
  };
  // Taken after the old report is written and before the limited runs, so a leftover temporary
  // file would show as an extra name.
  const std::vector<std::string> names = files();
  // No room for another byte of the journal; room for the run-time error on standard error.
  const rlim_t limit = journal.size();

  // Both ways of writing are tried under the limit: a change, which must add to the journal, and a
  // whole new report.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"set", "planet", "1", "MI", "6"},
        std::vector<std::string>{"report"}}) {
    SCOPED_TRACE(arguments.front());
    const CommandRun run = testing::RunCommand(TARNWICK_BINARY, arguments, dir_.Path(),
                                               testing::RunOptions{.file_size_limit = limit});
    EXPECT_EQ(run.status, 1) << run.err;
    // rfind with position 0 can match only at the start, so this asks that the message begins with
    // these words.
    EXPECT_EQ(run.err.rfind("Runtime error 101 at write ", 0), 0u) << run.err;
  }
  // The journal could not take the change, so the planet file must not hold it either: a change
  // without its journal entry could not be undone.
  EXPECT_EQ(dir_.Read("pdata.hst"), planets);
  EXPECT_EQ(dir_.Read("tarnwick.log"), journal);
  const Bytes report = dir_.Read("tarnwick.dat");
  EXPECT_EQ(std::string(report.begin(), report.end()), old_report);
  EXPECT_EQ(files(), names) << "no part-written file is left";
}

// Each value the command line takes for a field, at the edges of what the field holds, or
// refuses; a refused one leaves the file as it was. The small game has 6 engines and 2 hulls.
struct SetCase {
  const char* kind;
  const char* code;
  const char* value;
  int offset;  // -1: refused
  // How many bytes the field takes, and the number expected in them, lowest byte first. A refused
  // case leaves both at their defaults, since the test returns before it reads them.
  int width = 0;
  std::uint32_t stored = 0;
};

// Joins the game directory and Run of the fixture with one SetCase per test.
class SetValueTest : public CommandLineTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(SetValueTest, StoresWhatTheFieldHoldsAndRefusesTheRest) {
  const SetCase& c = GetParam();
  WriteSmallGame();
  const std::string file = std::string(c.kind) == "planet" ? "pdata.hst"
                           : std::string(c.kind) == "ship" ? "ship.hst"
                                                           : "bdata.hst";
  const int size = file == "pdata.hst" ? kPlanet : file == "ship.hst" ? kShip : kBase;
  const Bytes before = dir_.Read(file);
  // "--" lets a value such as -1 through as a value, not an option.
  const CommandRun run = Run({"set", c.kind, "2", "--", c.code, c.value});
  if (c.offset < 0) {
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_EQ(dir_.Read(file), before);
    return;
  }
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "1\n");
  Bytes expected = before;
  PutLittleEndian(expected, RecordStart(2, size) + c.offset, c.stored, c.width);
  EXPECT_EQ(dir_.Read(file), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, SetValueTest,
    ::testing::Values(
        SetCase{"planet", "CC", "2147483647", 29, 4, 0x7FFF'FFFF},
        SetCase{"planet", "CC", "2147483648", -1}, SetCase{"planet", "CC", "-1", -1},
        SetCase{"planet", "NC", "250001", 75, 4, 250001}, SetCase{"planet", "PT", "30", 81, 2, 70},
        SetCase{"planet", "pt", "0", 81, 2, 100}, SetCase{"planet", "PT", "-32667", 81, 2, 0x7FFF},
        SetCase{"planet", "PT", "32868", 81, 2, 0x8000}, SetCase{"planet", "PT", "32869", -1},
        SetCase{"planet", "MI", "007", 7, 2, 7}, SetCase{"planet", "MI", "32767", 7, 2, 32767},
        SetCase{"planet", "MI", "32768", -1}, SetCase{"planet", "MI", "-1", -1},
        SetCase{"planet", "MI", "+5", -1}, SetCase{"planet", "MI", "$10", -1},
        SetCase{"planet", "MI", "", -1}, SetCase{"planet", "CH", "-300", 69, 2, 0xFED4},
        SetCase{"planet", "CH", "-301", -1}, SetCase{"planet", "CH", "101", -1},
        SetCase{"planet", "RA", "B", 0, 2, 11}, SetCase{"planet", "RA", "11", 0, 2, 11},
        SetCase{"planet", "RA", "a", 0, 2, 10}, SetCase{"planet", "RA", "12", -1},
        SetCase{"planet", "FL", "ab", 4, 3, 0x206261}, SetCase{"planet", "FL", "abcd", -1},
        SetCase{"planet", "FL", "!Cs", 4, 3, 0x73'4321}, SetCase{"planet", "FL", "-1", -1},
        SetCase{"ship", "BE", "20", 23, 2, 20}, SetCase{"ship", "BE", "21", -1},
        SetCase{"ship", "ST", "2", 19, 2, 2}, SetCase{"ship", "ST", "3", -1},
        SetCase{"ship", "ET", "6", 17, 2, 6}, SetCase{"ship", "ET", "7", -1},
        SetCase{"ship", "FU", "32767", 65, 2, 32767}, SetCase{"ship", "FU", "32768", -1},
        SetCase{"ship", "MY", "70000", -1}, SetCase{"ship", "x", "-32768", 13, 2, 0x8000},
        SetCase{"starbase", "H05", "7", 42, 2, 7}, SetCase{"starbase", "o10", "300", 132, 2, 300},
        SetCase{"starbase", "O10", "32768", -1}, SetCase{"starbase", "DE", "999", 4, 2, 999}));

TEST_F(CommandLineTest, PairsOfOneCallAreOneChangeAndOneRefusalWritesNothing) {
  WriteSmallGame();
  const Bytes before = dir_.Read("pdata.hst");
  EXPECT_EQ(Run({"set", "planet", "1", "MI", "5", "FA", "40000"}).status, 3);
  EXPECT_EQ(dir_.Read("pdata.hst"), before);
  EXPECT_FALSE(dir_.Exists("tarnwick.log"));

  const CommandRun run = Run({"set", "planet", "1", "MI", "5", "FA", "6"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "1\n");
  const Bytes after = dir_.Read("pdata.hst");
  EXPECT_EQ(ReadLittleEndian(after, RecordStart(1, kPlanet) + 7, 2), 5u);
  EXPECT_EQ(ReadLittleEndian(after, RecordStart(1, kPlanet) + 9, 2), 6u);

  const CommandRun undo = Run({"undo"});
  EXPECT_EQ(undo.status, 0) << undo.err;
  EXPECT_EQ(undo.out, "2\n");
  EXPECT_EQ(dir_.Read("pdata.hst"), before);
  EXPECT_EQ(Run({"undo"}).status, 4);
}

TEST_F(CommandLineTest, SetPlanetAllChangesEveryPlanetAndNativesOnlyWhereAmorphous) {
  WriteSmallGame();
  Bytes planets = dir_.Read("pdata.hst");
  // The word at offset 79 is the native race. Planets 1 and 3 get 5, the value that NR may replace
  // when all planets are set, and planet 2 gets 3, which has to stay.
  PutLittleEndian(planets, RecordStart(1, kPlanet) + 79, 5, 2);
  PutLittleEndian(planets, RecordStart(2, kPlanet) + 79, 3, 2);
  PutLittleEndian(planets, RecordStart(3, kPlanet) + 79, 5, 2);
  dir_.Write("pdata.hst", planets);

  ASSERT_EQ(Run({"set", "planet", "all", "NR", "2"}).status, 0);
  ASSERT_EQ(Run({"set", "planet", "all", "PT", "40"}).status, 0);
  const Bytes after = dir_.Read("pdata.hst");
  // What NR 2 should leave: 5 becomes 2 on planets 1 and 3, while the 3 of planet 2 is kept.
  const std::uint32_t natives[] = {2, 3, 2};
  for (int planet = 1; planet <= 3; ++planet) {
    EXPECT_EQ(ReadLittleEndian(after, RecordStart(planet, kPlanet) + 79, 2), natives[planet - 1]);
    // PT 40 is stored as 100 - 40 = 60, and unlike NR it reaches all three planets.
    EXPECT_EQ(after[RecordStart(planet, kPlanet) + 81], 60);
  }
}

TEST_F(CommandLineTest, RaceListsAreShownAndSetBySlot) {
  WriteSmallGame();
  // B is race 11, so the check of truehull.dat and the show command below use the number for the
  // same list.
  const CommandRun set = Run({"set", "racelist", "B", "20", "1"});
  ASSERT_EQ(set.status, 0) << set.err;
  EXPECT_EQ(testing::SlotWord(dir_.Read("truehull.dat"), 11, 20), 1);
  const CommandRun show = Run({"show", "racelist", "11"});
  ASSERT_EQ(show.status, 0) << show.err;
  // A row holds the slot, its label, the stored hull number and the hull's name, separated by
  // tabs. Slot 20 shows hull 1 after the change, as slot 1 does, and hull 3 has no name in the
  // small game's list.
  EXPECT_NE(show.out.find("1\tHull 1\t1\tKite Scout                    \n"), std::string::npos)
      << show.out;
  EXPECT_NE(show.out.find("20\tHull 20\t1\tKite Scout"), std::string::npos);
  EXPECT_NE(show.out.find("3\tHull 3\t3\t(unknown)"), std::string::npos);
  const testing::JsonValue json = ParseJson(Run({"show", "racelist", "11", "--json"}).out);
  EXPECT_EQ(json["kind"].Text(), "racelist");
  // A race list has 20 slots, and the array counts from 0, so index 1 below is slot 2.
  EXPECT_EQ(json["slots"].Array().size(), 20u);
  // In JSON a name is the plain name, without the blanks the screen pads it with.
  EXPECT_EQ(json["slots"].Array()[1]["name"].Text(), "Heron Freighter");
}

// A ship named with bytes that would steer a terminal or split a column.
TEST_F(CommandLineTest, HostileBytesShowAsGlyphsInTextJsonAndJournal) {
  WriteSmallGame();
  Bytes ships = dir_.Read("ship.hst");
  const std::string name =
      "\x1b[2J\t\n\x9b"
      "31m\x07\x7f\xff"
      "end";
  for (std::size_t i = 0; i < 20; ++i) {
    ships[RecordStart(1, kShip) + 45 + i] = i < name.size() ? name[i] : ' ';
  }
  ships[RecordStart(1, kShip) + 4] = 0x1b;  // the friendly code too
  ships[RecordStart(1, kShip) + 5] = '\t';
  ships[RecordStart(1, kShip) + 6] = 0x9b;
  dir_.Write("ship.hst", ships);

  const CommandRun text = Run({"show", "ship", "1"});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_TRUE(testing::FreeOfControls(text.out, true));
  ASSERT_TRUE(text.out.starts_with("ship 1\n")) << text.out;
  std::size_t lines = 0;
  for (std::size_t at = text.out.find('\n') + 1;
       (at = text.out.find('\n', at)) != std::string::npos; ++at) {
    const std::size_t start = text.out.rfind('\n', at - 1);
    const std::string line =
        text.out.substr(start == std::string::npos ? 0 : start + 1, at - start);
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 3) << line;
    ++lines;
  }
  EXPECT_GT(lines, 20u);
  EXPECT_NE(text.out.find("\tName\t\u2190[2J\u25cb\u25d9\u00a231m\u2022\u2302\u00a0end"),
            std::string::npos)
      << text.out;

  const CommandRun json = Run({"show", "ship", "1", "--json"});
  ASSERT_EQ(json.status, 0);
  EXPECT_TRUE(testing::FreeOfControls(json.out.substr(0, json.out.size() - 1), false));
  EXPECT_EQ(ParseJson(json.out)["name"]["value"].Text().rfind("\u2190[2J\u25cb\u25d9", 0), 0u);
  EXPECT_EQ(ParseJson(json.out)["FL"]["value"].Text(), "\u2190\u25cb\u00a2");

  ASSERT_EQ(Run({"set", "ship", "1", "FL", "abc"}).status, 0);
  const Bytes journal = dir_.Read("tarnwick.log");
  const std::string journal_text(journal.begin(), journal.end());
  EXPECT_TRUE(testing::FreeOfControls(journal_text, true));
  EXPECT_NE(journal_text.find("\t\u2190\u25cb\u00a2\tabc\n"), std::string::npos) << journal_text;
}

// A word of a minus sign and a digit is a value wherever it stands; any other word that
// begins with a minus sign is an option, and an unknown one is named.
TEST_F(CommandLineTest, NegativeNumbersAreValuesAndUnknownOptionsAreNamed) {
  WriteSmallGame();
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string message;  // the first line on standard error
  };
  const Case cases[] = {
      {{"set", "planet", "2", "MI", "-0"}, 3, "MI -0: refused; the field takes 0 to 32767"},
      {{"set", "planet", "2", "FL", "-1"},
       3,
       "FL -1: refused; -1 means going back at the screen's prompt; the field takes up to 3 "
       "printable ASCII characters"},
      {{"set", "planet", "2", "CH", "-301"}, 3, "CH -301: refused; the field takes -300 to 100"},
      {{"set", "planet", "2", "MI", "-5x"}, 3, "MI -5x: refused; the field takes 0 to 32767"},
      {{"set", "planet", "2", "MI", "-"}, 3, "MI -: refused; the field takes 0 to 32767"},
      {{"show", "planet", "-1"}, 2, "a record number must be 1 to 500, not '-1'"},
      {{"undo", "-3"}, 2, "a change number must be 1 or more, not '-3'"},
      {{"set", "planet", "2", "CH", "-x10"}, 2, "unknown option '-x'"},
      {{"show", "planet", "1", "-hq"}, 2, "unknown option '-q'"},
      {{"show", "--jsn", "planet", "1"}, 2, "unknown option '--jsn'"},
      {{"set", "planet", "1", "MI", "5", "--d"},
       2,
       "option '--d' is ambiguous: it begins --dry-run, --directory"},
      {{"show", "planet", "1", "--json=yes"}, 2, "option '--json' takes no value"},
      {{"show", "planet", "1", "-C"}, 2, "option '-C' needs a directory"},
  };
  const Bytes planets = dir_.Read("pdata.hst");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Typed(c.arguments));
    const CommandRun run = Run(c.arguments);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "tarnwick: " + c.message);
  }
  EXPECT_EQ(dir_.Read("pdata.hst"), planets);
  EXPECT_FALSE(dir_.Exists("tarnwick.log"));
  // A long option cut short still stands for the one it begins.
  EXPECT_EQ(ParseJson(Run({"show", "planet", "1", "--js"}).out)["number"].Number(), 1);
}

// A long option cut short stands for the one option of its mode that it begins; the mode is
// the first word before it.
TEST_F(CommandLineTest, ALongOptionCutShortIsTheOneOfItsModeThatItBegins) {
  WriteSmallGame();
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  const Case cases[] = {
      // --t begins --table and --turn: show takes the one, log and diff the other.
      {{"show", "planet", "1", "--t=1"}, "option '--table' takes no value"},
      {{"log", "--t"}, "option '--turn' needs a turn"},
      {{"diff", ".", "--t"}, "option '--turn' needs a turn"},
      // One option of the mode, though options of other modes begin so too.
      {{"diff", ".", "--c=1"}, "option '--csv' takes no value"},
      {{"diff", ".", "--e=1"}, "option '--exit-code' takes no value"},
      {{"new", "ship", "--e"}, "option '--engine' needs an engine"},
      {{"undo", "--f=1"}, "option '--force' takes no value"},
      {{"show", "planet", "1", "--f"},
       "option '--fields' needs a list of keys, such as --fields MI,FU"},
      {{"show", "planet", "1", "--h=1"}, "option '--help' takes no value"},
      {{"show", "planet", "1", "--d"}, "option '--directory' needs a directory"},
      // Two options of the mode: both named, and no other.
      {{"show", "planet", "1", "--c"}, "option '--c' is ambiguous: it begins --csv, --csv-raw"},
      {{"new", "ship", "--h"}, "option '--h' is ambiguous: it begins --help, --hull"},
      // None of the mode's, or no mode yet: every option it begins is named.
      {{"set", "planet", "1", "MI", "5", "--t"},
       "option '--t' is ambiguous: it begins --table, --turn"},
      {{"show", "planet", "1", "--e"},
       "option '--e' is ambiguous: it begins --exit-code, --engine"},
      {{"--t", "show", "planet", "1"}, "option '--t' is ambiguous: it begins --table, --turn"},
      {{"--h=1"}, "option '--h' is ambiguous: it begins --help, --hull"},
      // The one option of all that it begins, which the mode does not take.
      {{"log", "--tab"}, "--table is for show only"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Typed(c.arguments));
    const CommandRun run = Run(c.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "tarnwick: " + c.message + "\nTry 'tarnwick --help'.\n");
  }
  const CommandRun cut = Run({"show", "planet", "1", "--t"});
  EXPECT_EQ(cut.status, 0) << cut.err;
  EXPECT_EQ(cut.out, Run({"show", "planet", "1", "--table"}).out);
  EXPECT_FALSE(dir_.Exists("tarnwick.log"));
}

TEST_F(CommandLineTest, AnOptionThatTheModeDoesNotTakeIsAUsageError) {
  WriteSmallGame();
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  const Case cases[] = {
      {{"report", "--json"}, "--json is for show, log, check, diff and snapshots only"},
      {{"set", "planet", "1", "MI", "5", "--json"},
       "--json is for show, log, check, diff and snapshots only"},
      {{"set", "racelist", "1", "1", "5", "--json"},
       "--json is for show, log, check, diff and snapshots only"},
      {{"undo", "--json"}, "--json is for show, log, check, diff and snapshots only"},
      {{"--json"},
       "--json is for show, log, check, diff and snapshots only"},  // the full-screen program
                                                                    // takes none either
      {{"show", "planet", "1", "--force"}, "--force is for undo and restore only"},
      {{"set", "planet", "1", "MI", "5", "--force"}, "--force is for undo and restore only"},
      {{"report", "--force"}, "--force is for undo and restore only"},
      {{"--force"}, "--force is for undo and restore only"},
      {{"report", "--csv"}, "--csv is for show and diff only"},
      {{"log", "--where", "MI=0"}, "--where is for show, set, delete, check, diff and map only"},
      {{"undo", "--where=MI=0"}, "--where is for show, set, delete, check, diff and map only"},
      {{"show", "planet", "1", "--dry-run"},
       "--dry-run is for set, apply, new, delete, handover, undo and restore only"},
      {{"log", "--dry-run"},
       "--dry-run is for set, apply, new, delete, handover, undo and restore only"},
      {{"set", "ship", "1", "RA", "1", "--hull", "5"}, "--hull is for new only"},
      {{"delete", "ship", "1", "--owner", "1"}, "--owner is for new only"},
      {{"new", "ship", "--owner", "1", "--hull", "1", "--where", "RA=1"},
       "--where is for show, set, delete, check, diff and map only"},
      {{"check", "--csv"}, "--csv is for show and diff only"},
      {{"check", "--exit-code"}, "--exit-code is for diff only"},
      {{"log", "--fields", "MI"}, "--fields is for show and diff only"},
  };
  const auto files = FilesIn(dir_.Path());
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Typed(c.arguments));
    const CommandRun run = Run(c.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "tarnwick: " + c.message + "\nTry 'tarnwick --help'.\n");
  }
  EXPECT_EQ(FilesIn(dir_.Path()), files) << "nothing written, no report, no journal";
  EXPECT_EQ(Run({"undo", "--force"}).status, 4);  // taken, and nothing to undo
}

// Every mode reads --where by one parser: a number no field of its key can hold says so, with
// what the field holds, whatever its size; a number it holds is compared as before.
TEST_F(CommandLineTest, ANumberItsFieldCannotHoldIsOutOfRangeInEveryModeThatTakesWhere) {
  WriteSmallGame();
  const std::string huge = "FU=99999999999999999999";
  const std::string past =
      "tarnwick: --where '" + huge +
      "': 99999999999999999999 is out of range for FU, which holds -32768 to 32767\n"
      "Try 'tarnwick --help'.\n";
  const std::vector<std::vector<std::string>> modes = {
      {"show", "ship", "all"},
      {"set", "ship", "all", "FU", "5"},
      {"delete", "ship", "all"},
      {"check"},
      {"diff", "."},
      {"map"},
  };
  const auto files = FilesIn(dir_.Path());
  for (std::vector<std::string> arguments : modes) {
    arguments.insert(arguments.end(), {"--where", huge});
    SCOPED_TRACE(testing::Typed(arguments));
    const CommandRun run = Run(arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, past);
  }
  EXPECT_EQ(FilesIn(dir_.Path()), files);
  struct Case {
    std::string kind;
    std::string condition;
    std::string held;  // empty where the number is taken
  };
  const Case cases[] = {
      {"ship", "FU=32768", "-32768 to 32767"},
      {"ship", "FU>=-32769", "-32768 to 32767"},
      {"ship", "FU>-32768", ""},
      {"planet", "PT=32869", "-32667 to 32868"},  // 100 minus what its word holds
      {"planet", "PT<32868", ""},
      {"planet", "MO=-2147483649", "-2147483648 to 2147483647"},
      {"planet", "MO>-2147483648", ""},
      {"planet", "x=40000", "-32768 to 32767"},  // xyplan.dat's words
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.condition);
    const CommandRun run = Run({"show", c.kind, "all", "--where", c.condition});
    EXPECT_EQ(run.status, c.held.empty() ? 0 : 2) << run.err;
    if (c.held.empty()) continue;
    const std::size_t value = c.condition.find_first_of("-0123456789");
    EXPECT_EQ(run.err, "tarnwick: --where '" + c.condition + "': " + c.condition.substr(value) +
                           " is out of range for " +
                           c.condition.substr(0, c.condition.find_first_of("=<>")) +
                           ", which holds " + c.held + "\nTry 'tarnwick --help'.\n");
  }
}

// -C before or after the mode: the command works on the game there, journal and report too.
TEST_F(CommandLineTest, DashCWorksOnTheGameInThatDirectoryFromAnyOther) {
  WriteSmallGame();
  const Bytes planets = dir_.Read("pdata.hst");
  // A second, empty directory in which the program is started, so a file written to the starting
  // place instead of the game would be found there at the end.
  const GameDir elsewhere;
  const std::string game = dir_.Path().string();
  const auto run = [&](const std::vector<std::string>& arguments) {
    return testing::RunCommand(TARNWICK_BINARY, arguments, elsewhere.Path());
  };

  // Here -C stands between the mode and its arguments, and must not be counted as one of them.
  const CommandRun set = run({"set", "-C", game, "planet", "1", "MI", "5"});
  ASSERT_EQ(set.status, 0) << set.err;
  EXPECT_EQ(set.out, "1\n");
  EXPECT_EQ(ReadLittleEndian(dir_.Read("pdata.hst"), RecordStart(1, kPlanet) + 7, 2), 5u);
  ASSERT_TRUE(dir_.Exists("tarnwick.log"));

  const CommandRun show = run({"--directory=" + game, "show", "planet", "1", "--json"});
  ASSERT_EQ(show.status, 0) << show.err;
  EXPECT_EQ(ParseJson(show.out)["MI"]["value"].Number(), 5);
  // Relative, and one -C after another, as make and git take them.
  const CommandRun relative =
      testing::RunCommand(TARNWICK_BINARY,
                          {"-C", dir_.Path().parent_path().string(),
                           "-C" + dir_.Path().filename().string(), "show", "planet", "1"},
                          elsewhere.Path());
  // The reference is the same command started in the game directory itself.
  EXPECT_EQ(relative.out, Run({"show", "planet", "1"}).out);

  const CommandRun report = run({"report", "--directory", game});
  ASSERT_EQ(report.status, 0) << report.err;
  EXPECT_TRUE(dir_.Exists("tarnwick.dat"));

  const CommandRun undo = run({"-C", game, "undo"});
  ASSERT_EQ(undo.status, 0) << undo.err;
  // The number 2 shows that the journal of the game was found, with change 1 in it.
  EXPECT_EQ(undo.out, "2\n");
  EXPECT_EQ(dir_.Read("pdata.hst"), planets);
  EXPECT_TRUE(FilesIn(elsewhere.Path()).empty()) << "nothing is written where it was started";
}

// A directory that cannot be entered is a usage error with the reason, before anything else:
// without a mode too, where the full-screen program would otherwise look for a terminal.
TEST_F(CommandLineTest, DashCOnAFileOrAMissingDirectoryIsAUsageErrorWithTheReason) {
  WriteSmallGame();
  const std::string file = (dir_.Path() / "pdata.hst").string();
  const std::string missing = (dir_.Path() / "missing").string();
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  // The messages end in the system's own words for the error, one for a path that is a file and
  // one for a path that does not exist. The option is placed before the mode, after the arguments
  // and with no mode at all.
  const Case cases[] = {
      {{"-C", file, "show", "planet", "1"}, "cannot change to '" + file + "': Not a directory"},
      {{"set", "planet", "1", "MI", "5", "-C", file},
       "cannot change to '" + file + "': Not a directory"},
      {{"-C", missing}, "cannot change to '" + missing + "': No such file or directory"},
      {{"--directory=" + missing, "undo"},
       "cannot change to '" + missing + "': No such file or directory"},
  };
  const auto files = FilesIn(dir_.Path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const CommandRun run = Run(c.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "tarnwick: " + c.message + "\nTry 'tarnwick --help'.\n");
  }
  EXPECT_EQ(FilesIn(dir_.Path()), files);
}

// A real game, decoded here on its own: a planet, a ship with its components, a starbase.
TEST_F(CommandLineTest, ShowsARealGameAsDecodedIndependently) {
  if (testing::RealGameDir().empty()) GTEST_SKIP() << "no real game's files beside the project";
  dir_.CopyFrom(testing::RealGameDir());
  const Bytes planets = dir_.Read("pdata.hst");
  const Bytes ships = dir_.Read("ship.hst");
  const Bytes bases = dir_.Read("bdata.hst");
  const Bytes hulls = dir_.Read("hullspec.dat");
  const Bytes engines = dir_.Read("engspec.dat");

  const auto word = [](const Bytes& bytes, std::size_t at) {
    return static_cast<std::int64_t>(testing::ReadSignedWord(bytes, at));
  };
  // As JSON gives it: the stored name less the blanks that pad it.
  const auto spec_name = [](const Bytes& bytes, int number, int size, int length) {
    return testing::Trimmed(testing::TextOf(bytes, static_cast<std::size_t>((number - 1) * size),
                                            static_cast<std::size_t>(length)));
  };

  const testing::JsonValue planet = ParseJson(Run({"show", "planet", "46", "--json"}).out);
  const std::size_t p = RecordStart(46, kPlanet);
  EXPECT_EQ(planet["MI"]["value"].Number(), word(planets, p + 7));
  EXPECT_EQ(planet["PT"]["value"].Number(), 100 - word(planets, p + 81));
  EXPECT_EQ(planet["CH"]["value"].Number(), word(planets, p + 69));
  EXPECT_EQ(planet["planet"]["value"].Number(), word(planets, p + 2));

  int ship = 1;
  while (ship <= 500 && ReadLittleEndian(ships, RecordStart(ship, kShip) + 19, 2) == 0) ++ship;
  ASSERT_LE(ship, 500) << "no ship with a hull";
  const std::size_t s = RecordStart(ship, kShip);
  const testing::JsonValue shown =
      ParseJson(Run({"show", "ship", std::to_string(ship), "--json"}).out);
  EXPECT_EQ(shown["ST"]["value"].Number(), word(ships, s + 19));
  EXPECT_EQ(shown["ST"]["name"].Text(), spec_name(hulls, ships[s + 19], 60, 30));
  if (ships[s + 17] != 0) {
    EXPECT_EQ(shown["ET"]["value"].Number(), word(ships, s + 17));
    EXPECT_EQ(shown["ET"]["name"].Text(), spec_name(engines, ships[s + 17], 66, 20));
  }
  EXPECT_EQ(shown["warp"]["value"].Number(), word(ships, s + 7));
  EXPECT_EQ(shown["CR"]["value"].Number(), word(ships, s + 41));

  int base = 1;
  while (base <= 500 && ReadLittleEndian(bases, RecordStart(base, kBase) + 2, 2) == 0) ++base;
  ASSERT_LE(base, 500) << "no starbase with an owner";
  const std::size_t b = RecordStart(base, kBase);
  const testing::JsonValue starbase =
      ParseJson(Run({"show", "starbase", std::to_string(base), "--json"}).out);
  const testing::JsonArray& hull_slots = starbase["H"].Array();
  ASSERT_EQ(hull_slots.size(), 20u);
  for (int slot = 1; slot <= 20; ++slot) {
    EXPECT_EQ(hull_slots[slot - 1]["slot"].Number(), slot);
    EXPECT_EQ(hull_slots[slot - 1]["value"].Number(), word(bases, b + 32 + 2 * slot));
  }
  EXPECT_EQ(starbase["O"].Array()[9]["value"].Number(), word(bases, b + 132));
  EXPECT_EQ(starbase["HT"]["value"].Number(), word(bases, b + 10));
}

}  // namespace
}  // namespace tarnwick
