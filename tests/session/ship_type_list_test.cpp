// The ship type list report: tarnwick.dat written from truehull.dat and hullspec.dat.
#include "special/ship_type_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "files/game_files.h"
#include "files/run_time_error.h"
#include "game_dir.h"
#include "program_state.h"
#include "race_lists.h"
#include "run_time_failure.h"
#include "screen_text.h"
#include "session.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::DumpScreen;
using testing::ExpectedShipTypeList;
using testing::FailureOf;
using testing::GameDir;
using testing::HullSpecFile;
using testing::RaceListFile;
using testing::RunSession;
using testing::SlotPosition;
using testing::TextAt;

// Unlike any line of a real report, so a test can tell an untouched old file from a rewritten one.
const std::string kOldReport = "an older report\r\n";

// 255 hulls; the first fills all 30 columns, the others end in blanks.
std::vector<std::string> HullNames(int count) {
  // Hull 1 sits at index 0, so hull n is names[n - 1]. The list has this one name even for a count
  // below 2.
  std::vector<std::string> names = {"Full Width Name Of Thirty Char"};
  for (int hull = 2; hull <= count; ++hull) {
    names.push_back("Type " + std::to_string(hull) + (hull % 2 == 0 ? " Cruiser" : ""));
  }
  return names;
}

// Lists of hulls, empty slots and high bytes, different in every race.
std::uint16_t MixedSlot(int race, int slot) {
  // The remainder keeps hulls within 0 to 105. Race 1 slot 1 gives 21 * 7 % 106 = 41; race 5 slot
  // 6 gives 106 * 7 % 106 = 0, an empty slot.
  const int hull = (race * 20 + slot) * 7 % 106;
  // Every fifth slot gets a high byte that the report must ignore: race 1 slot 5 holds 0x0145 and
  // means hull 69.
  return static_cast<std::uint16_t>((slot % 5 == 0 ? 0x0100 : 0) | hull);
}

// Lists the current directory, which is the game's. Sorting is needed because directory_iterator
// gives no fixed order.
std::vector<std::string> FileNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(".")) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class ShipTypeListTest : public testing::ProgramStateTest {
 protected:
  // Both inputs are needed for a report; tests that want one absent or damaged change it before or
  // after this call.
  void WriteGame(const Bytes& race_lists, const Bytes& hull_specs) {
    dir_.Write("truehull.dat", race_lists);
    dir_.Write("hullspec.dat", hull_specs);
  }

  // Runs the report, then the key its pause waits for; true when it returned by itself.
  bool Run(std::string_view typed = "x") {
    // With an empty script the session stops at the pause and gives false, so a test can look at
    // the screen and the files while the report still waits.
    ScriptedKeys keys(typed);
    return RunSession(keys, [] { WriteShipTypeList(); });
  }

  // Kept as raw bytes in a string, so carriage returns count in every comparison.
  std::string Report() const {
    const Bytes bytes = dir_.Read("tarnwick.dat");
    return std::string(bytes.begin(), bytes.end());
  }

  GameDir dir_;
};

struct SlotCase {
  std::uint16_t word;  // put in race 1 slot 1, race 6 slots 9 and 10, race 11 slot 20
  // A hull record takes 60 bytes, so 254 * 60 cuts off hull 255 and 30 more bytes leave half of
  // it.
  std::size_t hull_file_size;
  std::string slot_ten;  // the line of race 6, slot 10
};
void PrintTo(const SlotCase& c, std::ostream* out) {
  *out << "slot word " << c.word << " with " << c.hull_file_size << " bytes of hulls";
}

class ShipTypeListSlots : public ShipTypeListTest,
                          public ::testing::WithParamInterface<SlotCase> {};

// The expected text comes from a helper; the separate search for the line of slot 10 checks the
// result against words written out by hand.
TEST_P(ShipTypeListSlots, WritesTheWholeFileByteForByte) {
  const SlotCase& c = GetParam();
  Bytes race_lists = RaceListFile(MixedSlot);
  // These are the first slot, the last one, and slots 9 and 10, where the slot number grows from
  // one digit to two.
  const std::pair<int, int> places[] = {{1, 1}, {6, 9}, {6, 10}, {11, 20}};
  for (const auto& [race, slot] : places) {
    // Low byte first, as the file stores its words.
    race_lists[SlotPosition(race, slot)] = static_cast<std::uint8_t>(c.word & 0xFF);
    race_lists[SlotPosition(race, slot) + 1] = static_cast<std::uint8_t>(c.word >> 8);
  }
  Bytes hull_specs = HullSpecFile(HullNames(255));
  hull_specs.resize(c.hull_file_size);
  WriteGame(race_lists, hull_specs);

  EXPECT_FALSE(Run("")) << "waits for a key with the report written";
  const std::string report = Report();
  EXPECT_EQ(report, ExpectedShipTypeList(race_lists, hull_specs));
  EXPECT_NE(report.find("\r\n" + c.slot_ten + "\r\n11    "), std::string::npos) << c.slot_ten;
}

// The text must not be longer than 30: the subtraction is unsigned and would wrap round to a huge
// count.
std::string Name(const std::string& text) {
  return text + std::string(30 - text.size(), ' ');
}

// Only the low byte counts: 256 is 0x0100 and gives Empty, 300 is 0x012C and gives hull 44. A hull
// whose record is absent or cut in half is (unknown), yet its number is still printed. Names are
// padded to 30 and four blanks follow, so numbers line up whatever their length.
INSTANTIATE_TEST_SUITE_P(
    Words, ShipTypeListSlots,
    ::testing::Values(SlotCase{0, 255 * 60, "10    Empty"},
                      SlotCase{1, 255 * 60, "10    Full Width Name Of Thirty Char    1"},
                      SlotCase{44, 255 * 60, "10    " + Name("Type 44 Cruiser") + "    44"},
                      SlotCase{255, 255 * 60, "10    " + Name("Type 255") + "    255"},
                      SlotCase{256, 255 * 60, "10    Empty"},
                      SlotCase{300, 255 * 60, "10    " + Name("Type 44 Cruiser") + "    44"},
                      SlotCase{255, 254 * 60, "10    " + Name("(unknown)") + "    255"},
                      SlotCase{255, 254 * 60 + 30, "10    " + Name("(unknown)") + "    255"}));

// Checks the layout against text written out here instead of the helper's. One race has two filled
// slots and all others are empty.
TEST_F(ShipTypeListTest, LinesHaveTheirPiecesInTheirColumns) {
  WriteGame(RaceListFile([](int race, int slot) -> std::uint16_t {
              return race == 1 && (slot == 9 || slot == 10) ? 1 : 0;
            }),
            HullSpecFile({"Kite Scout"}));
  Run();
  const std::string report = Report();
  const std::string start =
      "This DATA file should be printed out. I save space and time, within\r\n"
      "TARNWICK.EXE by use only numbers under SHIP TYPE (1-105 under ships)\r\n"
      "and HULL NUMBER (1-20 under starbases) and therefore you have to use\r\n"
      "this list to know what race\\ship you are editing.\r\n"
      "\r\n"
      "\r\n"
      "HULL The Solar Federation Ships        SHIP\r\n"
      "\r\n"
      "1     Empty\r\n";
  EXPECT_EQ(report.substr(0, start.size()), start);
  // Kite Scout is 10 long, so 20 blanks of padding and the 4 before the number make 24.
  const std::string nine_and_ten = "8     Empty\r\n9     Kite Scout" + std::string(24, ' ') +
                                   "1\r\n10    Kite Scout" + std::string(24, ' ') + "1\r\n";
  EXPECT_NE(report.find(nine_and_ten), std::string::npos);
  const std::string end = "\r\nHULL The Colonies Of Man Ships         SHIP\r\n\r\n1     Empty\r\n";
  EXPECT_NE(report.find(end), std::string::npos);
  EXPECT_TRUE(report.ends_with("\r\n20    Empty\r\n")) << "and no end-of-file marker";
  // Six opening lines, 11 races of 22 lines each (heading, blank, 20 slots) and 10 blank lines
  // between races make 258.
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 258);
  EXPECT_EQ(std::count(report.begin(), report.end(), '\r'), 258);
}

TEST_F(ShipTypeListTest, CountsTheRacesDownOnRow22ThenWaitsForAKey) {
  WriteGame(RaceListFile(MixedSlot), HullSpecFile(HullNames(105)));
  EXPECT_FALSE(Run(""));
  // Eleven races count from 10 down to 0. The text takes 51 columns and the 29 blanks check the
  // rest of the row.
  EXPECT_EQ(TextAt(console.screen, 1, 22, 80),
            "Creating a new TARNWICK.DAT. 10 9 8 7 6 5 4 3 2 1 0" + std::string(29, ' '))
      << DumpScreen(console.screen);
  EXPECT_EQ(TextAt(console.screen, 65, 23, 13), "[Hit Any Key]");
  EXPECT_EQ(FileNames(), (std::vector<std::string>{"hullspec.dat", "tarnwick.dat", "truehull.dat"}))
      << "complete and in place before the pause";
  // A second full run, this time with the key, must return and leave all three shared files
  // closed.
  EXPECT_TRUE(Run("x"));
  EXPECT_FALSE(HostFile.IsOpen());
  EXPECT_FALSE(SpecFile.IsOpen());
  EXPECT_FALSE(ReportFile.IsOpen());
}

TEST_F(ShipTypeListTest, RunningTwiceGivesTheSameFile) {
  const Bytes race_lists = RaceListFile(MixedSlot);
  const Bytes hull_specs = HullSpecFile(HullNames(105));
  WriteGame(race_lists, hull_specs);
  // Longer than any report these inputs can give, so old bytes left behind the new text would
  // show.
  dir_.Write("tarnwick.dat", Bytes(20'000, 'z'));
  Run();
  const std::string first = Report();
  Run();
  EXPECT_EQ(Report(), first);
  EXPECT_EQ(first, ExpectedShipTypeList(race_lists, hull_specs));
}

// The lists take 11 * 20 * 2 = 440 bytes; the expected report is built before the file grows, so
// the extra bytes must change nothing.
TEST_F(ShipTypeListTest, BytesPastTheElevenListsAreNotRead) {
  Bytes race_lists = RaceListFile(MixedSlot);
  const Bytes hull_specs = HullSpecFile(HullNames(105));
  const std::string expected = ExpectedShipTypeList(race_lists, hull_specs);
  race_lists.resize(race_lists.size() + 60, 7);
  WriteGame(race_lists, hull_specs);
  EXPECT_TRUE(Run());
  EXPECT_EQ(Report(), expected);
}

TEST_F(ShipTypeListTest, ReadOnlyInputsGiveTheReport) {
  const Bytes race_lists = RaceListFile(MixedSlot);
  const Bytes hull_specs = HullSpecFile(HullNames(105));
  WriteGame(race_lists, hull_specs);
  for (const char* name : {"truehull.dat", "hullspec.dat"}) {
    // For an ordinary user, opening either file for writing would now fail, so the report has to
    // open them for reading only.
    fs::permissions(name, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  }
  EXPECT_TRUE(Run());
  EXPECT_EQ(Report(), ExpectedShipTypeList(race_lists, hull_specs));
}

struct MissingInput {
  const char* name;
  bool directory = false;  // a directory stands in its place
};
void PrintTo(const MissingInput& c, std::ostream* out) {
  *out << (c.directory ? "a directory named " : "no ") << c.name;
}

class ShipTypeListMissing : public ShipTypeListTest,
                            public ::testing::WithParamInterface<MissingInput> {};

// Each input is taken away in turn, once with an old report present and once without, so the check
// must come before the report file is touched.
TEST_P(ShipTypeListMissing, ShowsTheWarningAndLeavesAnOldReportAsItWas) {
  WriteGame(RaceListFile(MixedSlot), HullSpecFile(HullNames(105)));
  fs::remove(GetParam().name);
  // A directory is a case of its own because on some systems it can be opened for reading and
  // fails only at the first read.
  if (GetParam().directory) fs::create_directory(GetParam().name);
  dir_.Write("tarnwick.dat", Bytes(kOldReport.begin(), kOldReport.end()));
  EXPECT_TRUE(Run());
  EXPECT_EQ(TextAt(console.screen, 1, 7, 11), "WARNING!!!!") << DumpScreen(console.screen);
  EXPECT_EQ(Report(), kOldReport);
  // The old report and the other input remain, plus the directory where there is one; a leftover
  // temporary file would raise the count.
  EXPECT_EQ(FileNames().size(), GetParam().directory ? 3u : 2u);
  EXPECT_FALSE(HostFile.IsOpen());

  fs::remove("tarnwick.dat");
  EXPECT_TRUE(Run());
  EXPECT_FALSE(dir_.Exists("tarnwick.dat")) << "not created";
}

INSTANTIATE_TEST_SUITE_P(Files, ShipTypeListMissing,
                         ::testing::Values(MissingInput{"truehull.dat"},
                                           MissingInput{"hullspec.dat"},
                                           MissingInput{"truehull.dat", true},
                                           MissingInput{"hullspec.dat", true}));

TEST_F(ShipTypeListTest, AShortListFileStopsWith100AndLeavesTheOldReportWhole) {
  Bytes race_lists = RaceListFile(MixedSlot);
  // One byte short of 440: the high byte of race 11 slot 20 is gone. The report ignores that byte,
  // but the read must still fail.
  race_lists.resize(439);
  WriteGame(race_lists, HullSpecFile(HullNames(105)));
  dir_.Write("tarnwick.dat", Bytes(kOldReport.begin(), kOldReport.end()));
  const RunTimeError error = FailureOf([&] { Run(); });
  EXPECT_EQ(error.Number(), 100);
  EXPECT_EQ(error.Report(), "Runtime error 100 at read truehull.dat byte 439.");
  // The error comes at the very end of the input, so an old report written over directly would be
  // lost by now.
  EXPECT_EQ(Report(), kOldReport);
  EXPECT_EQ(FileNames(), (std::vector<std::string>{"hullspec.dat", "tarnwick.dat", "truehull.dat"}))
      << "no part-written file is left";
}

// Replacing a file by renaming can succeed even when that file is read-only, so this holds the
// refusal as a rule of its own.
TEST_F(ShipTypeListTest, AReadOnlyOldReportIsRefusedWith13AndLeftAsItWas) {
  WriteGame(RaceListFile(MixedSlot), HullSpecFile(HullNames(105)));
  dir_.Write("tarnwick.dat", Bytes(kOldReport.begin(), kOldReport.end()));
  fs::permissions("tarnwick.dat", fs::perms::owner_read | fs::perms::group_read);
  const RunTimeError error = FailureOf([&] { Run(); });
  EXPECT_EQ(error.Number(), EACCES);
  // The number is printed with three digits, so 13 appears as 013.
  EXPECT_EQ(error.Report(), "Runtime error 013 at create tarnwick.dat byte 0.");
  EXPECT_EQ(Report(), kOldReport);
  EXPECT_EQ(FileNames().size(), 3u);
}

// A link, or another name of a game file, in the report's place is left as it is.
TEST_F(ShipTypeListTest, ALinkNamedLikeTheReportIsRefusedNeitherReplacedNorWrittenThrough) {
  const Bytes race_lists = RaceListFile(MixedSlot);
  const Bytes hull_specs = HullSpecFile(HullNames(105));
  WriteGame(race_lists, hull_specs);
  fs::create_symlink("truehull.dat", "tarnwick.dat");
  EXPECT_EQ(FailureOf([&] { Run(); }).Report(),
            "Runtime error 040 at create tarnwick.dat (a symbolic link, not a regular file).");
  EXPECT_TRUE(fs::is_symlink("tarnwick.dat"));
  fs::remove("tarnwick.dat");
  fs::create_hard_link("hullspec.dat", "tarnwick.dat");
  EXPECT_EQ(FailureOf([&] { Run(); }).Report(),
            "Runtime error 013 at create tarnwick.dat (the game's hullspec.dat under another "
            "name).");
  EXPECT_EQ(fs::hard_link_count("hullspec.dat"), 2u);
  EXPECT_EQ(dir_.Read("truehull.dat"), race_lists);
  EXPECT_EQ(dir_.Read("hullspec.dat"), hull_specs);
  EXPECT_EQ(FileNames(),
            (std::vector<std::string>{"hullspec.dat", "tarnwick.dat", "truehull.dat"}));
}

}  // namespace
}  // namespace tarnwick
