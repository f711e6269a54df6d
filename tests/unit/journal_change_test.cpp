#include "change/change_plan.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <zlib.h>

#include "files/byte_file.h"
#include "files/run_time_error.h"
#include "game_dir.h"
#include "host_records.h"
#include "journal_contents.h"
#include "journal_fixture.h"
#include "run_time_failure.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using namespace testing;

// The zone must be a numeric offset: a time ending in Z does not match, and UTC has to appear as
// +00:00.
const std::regex kTime(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d)");

// Gives the checksum as the journal spells it, eight lower-case hex digits padded with zeros, so
// 0x12 becomes 00000012. The ninth char of the buffer holds the terminating NUL.
std::string CrcText(const Bytes& bytes) {
  char text[9];
  std::snprintf(text, sizeof text, "%08lx",
                crc32(0L, bytes.data(), static_cast<uInt>(bytes.size())));
  return text;
}

// Gives every record its own temperature, 41 for record 1, 42 for record 2 and so on, so an old
// value in the journal shows which record it was read from. Native race is 5 in records 7, 14, 21
// and so on and 2 elsewhere, which gives the filtered edits something to select.
Bytes Planets(int count) {
  Bytes bytes = HostFileBytes(count, kPlanetSize);
  for (int record = 1; record <= count; ++record) {
    PutLittleEndian(bytes, PlanetPosition(record, "TE"), 40 + record, 2);
    PutLittleEndian(bytes, PlanetPosition(record, "NR"), record % 7 == 0 ? 5 : 2, 1);
  }
  return bytes;
}

class JournalChangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("pdata.hst", Planets(3));
    OpenPlanets();
  }
  void OpenPlanets() {
    planets_.Bind("pdata.hst");
    ASSERT_TRUE(planets_.Open());
  }
  ChangeResult Change(std::vector<Edit> edits) { return MakeChange(edits); }
  std::vector<std::string> JournalLines() const {
    return Split(TextOf(dir_.Read("tarnwick.log")), '\n');
  }

  // A null value clears the variable, so a setting in the caller's shell cannot switch the journal
  // off under these tests. The old value comes back when the fixture is destroyed. Members are
  // destroyed in reverse order, so planets_ goes before the directory that holds its file.
  ScopedEnvironment journal_on_{"TARNWICK_JOURNAL", nullptr};
  GameDir dir_;
  ByteFile planets_;
};

// The columns of a commit line but its time, which is checked by pattern.
std::vector<std::string> CommitWithoutTime(const std::string& line) {
  std::vector<std::string> columns = Split(line, '\t');
  EXPECT_GE(columns.size(), 5u) << line;
  // EXPECT_GE does not stop the function, and an ASSERT cannot be used where a value is returned,
  // so a short line has to leave here before columns 2 and 3 are read.
  if (columns.size() < 5) return columns;
  EXPECT_TRUE(std::regex_match(columns[2], kTime)) << columns[2];
  EXPECT_FALSE(columns[3].empty()) << "no login name";
  // The range is half open and removes columns 2 and 3, the time and the login, because both
  // depend on the machine and the moment. What remains can be compared with fixed text.
  columns.erase(columns.begin() + 2, columns.begin() + 4);
  return columns;
}

TEST_F(JournalChangeTest, APlanetChangeLeavesExactlyItsLines) {
  const ChangeResult result = Change({PlanetEdit(planets_, 2, "TE", Word(300))});
  EXPECT_EQ(result.number, 1u);
  EXPECT_EQ(result.fields_written, 1u);
  EXPECT_EQ(result.warning, "");

  Bytes expected = Planets(3);
  PutLittleEndian(expected, PlanetPosition(2, "TE"), 300, 2);
  EXPECT_EQ(dir_.Read("pdata.hst"), expected);

  const std::vector<std::string> lines = JournalLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "# tarnwick journal 1");
  // Record 2 starts at byte 87 and TE lies 6 further, hence 93. The width is 2, and the bytes are
  // little-endian: 42 is 2a00 and 300, or 0x012c, is 2c01. The label loses the space it has at its
  // end in the field table.
  EXPECT_EQ(lines[1], "field\t1\tpdata.hst\t2\tTE\tTETemperature =\t93\t2\t2a00\t2c01\t42\t300");
  EXPECT_EQ(CommitWithoutTime(lines[2]),
            (std::vector<std::string>{"commit", "1", "1", "pdata.hst", "257", CrcText(expected)}));
  // The last line must be closed, because the next change is appended directly behind it and an
  // unclosed line would read as a torn tail.
  EXPECT_EQ(TextOf(dir_.Read("tarnwick.log")).back(), '\n');
}

TEST_F(JournalChangeTest, NumbersRiseAndEachCommitNamesTheFileAsTheChangeLeftIt) {
  // Keeps a copy of the file after every change, as the size and CRC in commit N must describe the
  // file at that moment and not as later changes leave it.
  std::vector<Bytes> after;
  Change({PlanetEdit(planets_, 1, "MC", {1, 2, 3, 4})});
  after.push_back(dir_.Read("pdata.hst"));
  Change({PlanetEdit(planets_, 3, "TE", Word(7)), PlanetEdit(planets_, 3, "FC", {'A', 'B', 'C'})});
  after.push_back(dir_.Read("pdata.hst"));
  EXPECT_EQ(Change({PlanetEdit(planets_, 1, "MC", {0, 0, 0, 0})}).number, 3u);
  after.push_back(dir_.Read("pdata.hst"));

  const JournalContents contents = ParseJournal(TextOf(dir_.Read("tarnwick.log")), "tarnwick.log");
  ASSERT_EQ(contents.changes.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE("change " + std::to_string(i + 1));
    const JournalChange& change = contents.changes[i];
    EXPECT_EQ(change.number, i + 1);
    // The second change edits two fields of one file, yet its commit names that file once.
    ASSERT_EQ(change.files.size(), 1u);
    EXPECT_EQ(change.files[0].size, after[i].size());
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x", change.files[0].crc);
    EXPECT_EQ(crc, CrcText(after[i]));
  }
  ASSERT_EQ(contents.changes[1].fields.size(), 2u);
  EXPECT_EQ(contents.changes[1].fields[1].old_value, std::string(3, ' '));  // zero bytes
  EXPECT_EQ(contents.changes[1].fields[1].new_value, "ABC");
  // The third change writes zeros over what the first one wrote, so its old bytes must be the
  // first one's new bytes.
  EXPECT_EQ(contents.changes[2].fields[0].old_bytes, (Bytes{1, 2, 3, 4}));
}

TEST_F(JournalChangeTest, GameTextReachesTheJournalAsGlyphs) {
  Bytes planets = Planets(3);
  const Bytes hostile = {0x1B, 0x09, 0x0A};
  std::copy(hostile.begin(), hostile.end(), planets.begin() + PlanetPosition(1, "FC"));
  dir_.Write("pdata.hst", planets);
  Edit edit = PlanetEdit(planets_, 1, "FC", {0x9B, 0x0D, 0x7F});
  edit.label = "  FC\tFriendly code =  ";
  Change({edit});

  const std::vector<std::string> lines = JournalLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1],
            "field\t1\tpdata.hst\t1\tFC\tFC○Friendly code =\t3\t3\t1b090a\t9b0d7f\t←○◙\t¢♪⌂");
}

TEST_F(JournalChangeTest, AllRecordsWritesAndJournalsOnlyTheRecordsThatPass) {
  dir_.Write("pdata.hst", Planets(500));
  OpenPlanets();
  std::vector<Edit> edits;
  for (int record = 1; record <= 500; ++record) {
    Edit edit = PlanetEdit(planets_, record, "NR", {3});
    edit.only_where = [](std::int32_t, std::span<const std::uint8_t> planet) {
      return planet[PlanetField("NR").offset] == 5;
    };
    edits.push_back(edit);
  }
  const ChangeResult result = Change(edits);
  EXPECT_EQ(result.fields_written, 71u);

  Bytes expected = Planets(500);
  for (int record = 7; record <= 500; record += 7) expected[PlanetPosition(record, "NR")] = 3;
  EXPECT_EQ(dir_.Read("pdata.hst"), expected);
  const std::vector<std::string> lines = JournalLines();
  ASSERT_EQ(lines.size(), 1u + 71u + 1u);
  EXPECT_EQ(lines[1], "field\t1\tpdata.hst\t7\tNR\tNRNative race =\t591\t1\t05\t03\t5\t3");
  EXPECT_EQ(lines[71], "field\t1\tpdata.hst\t497\tNR\tNRNative race =\t42241\t1\t05\t03\t5\t3");
  EXPECT_EQ(
      CommitWithoutTime(lines[72]),
      (std::vector<std::string>{"commit", "1", "71", "pdata.hst", "42502", CrcText(expected)}));
}

TEST_F(JournalChangeTest, AChangeThatWritesNothingIsNotJournaled) {
  Edit edit = PlanetEdit(planets_, 1, "NR", {3});
  edit.only_where = [](std::int32_t, std::span<const std::uint8_t> planet) {
    return planet[PlanetField("NR").offset] == 5;
  };
  const ChangeResult result = Change({edit});
  EXPECT_EQ(result.number, 0u);
  EXPECT_EQ(result.fields_written, 0u);
  EXPECT_EQ(dir_.Read("pdata.hst"), Planets(3));
  EXPECT_EQ(Change({PlanetEdit(planets_, 1, "TE", Word(1))}).number, 1u);
}

TEST_F(JournalChangeTest, AFieldPastTheEndRefusesTheWholeChange) {
  const RunTimeError error = FailureOf([&] {
    Change({PlanetEdit(planets_, 1, "TE", Word(1)), PlanetEdit(planets_, 4, "TE", Word(1))});
  });
  EXPECT_EQ(error.Report(), "Runtime error 100 at read pdata.hst byte 257.");
  EXPECT_EQ(dir_.Read("pdata.hst"), Planets(3));
  EXPECT_FALSE(dir_.Exists("tarnwick.log")) << "refused before the journal is made";
}

// Two edits of the same bytes would both be journaled with the bytes from before either, and
// the later line's old bytes would be false: the plan refuses them, whatever fields they are,
// before the journal is made.
TEST_F(JournalChangeTest, EditsThatShareAByteAreRefusedBeforeAnythingIsJournaledOrWritten) {
  struct Case {
    std::string name;
    std::vector<Edit> edits;
  };
  const Case cases[] = {
      {"one field twice",
       {PlanetEdit(planets_, 2, "TE", Word(9)), PlanetEdit(planets_, 2, "TE", Word(8))}},
      {"the same value twice",
       {PlanetEdit(planets_, 2, "TE", Word(9)), PlanetEdit(planets_, 2, "TE", Word(9))}},
      // Bytes 1 to 6 of the record, and the temperature at 6 and 7.
      {"a field reaching into the next",
       {PlanetEdit(planets_, 3, "MC", {1, 2, 3, 4}), PlanetEdit(planets_, 2, "TE", Word(9)),
        PlanetEdit(planets_, 2, "FC", {'A', 'B', 'C', 'D', 'E', 'F'})}},
      {"the next field first",
       {PlanetEdit(planets_, 2, "TE", Word(9)),
        PlanetEdit(planets_, 2, "FC", {'A', 'B', 'C', 'D', 'E', 'F'})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(MakeChange(c.edits, {}, Run::kRehearsal), std::logic_error);
    EXPECT_THROW(Change(c.edits), std::logic_error);
    EXPECT_EQ(dir_.Read("pdata.hst"), Planets(3));
    EXPECT_FALSE(dir_.Exists("tarnwick.log"));
  }
  // Decided under the journal's lock, the same edits are refused there, nothing journaled.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + ", decided");
    EXPECT_THROW(MakeChange(EditsDecided([&] { return c.edits; })), std::logic_error);
    EXPECT_EQ(dir_.Read("pdata.hst"), Planets(3));
    EXPECT_TRUE(!dir_.Exists("tarnwick.log") ||
                ParseJournal(TextOf(dir_.Read("tarnwick.log")), "tarnwick.log").changes.empty());
  }
  // Up to the next field's first byte, and the same field of other records, are no overlap.
  const ChangeResult made =
      Change({PlanetEdit(planets_, 2, "FC", {'A', 'B', 'C', 'D', 'E'}),
              PlanetEdit(planets_, 2, "TE", Word(9)), PlanetEdit(planets_, 1, "TE", Word(9))});
  EXPECT_EQ(made.fields_written, 3u);
}

TEST_F(JournalChangeTest, TheJournalIsFoundIgnoringCaseAndANewOneIsWritableByEveryHost) {
  // The mask belongs to the whole process, so it is put back straight after the change. With 002,
  // a file created with mode 0666 ends up as 0664, the permissions expected below.
  const mode_t previous_mask = umask(002);
  Change({PlanetEdit(planets_, 1, "TE", Word(1))});
  umask(previous_mask);
  EXPECT_EQ(fs::status("tarnwick.log").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                fs::perms::group_write | fs::perms::others_read);

  // The second change must append to the renamed journal. Creating a lower-case one beside it
  // would split the history in two.
  fs::rename("tarnwick.log", "TARNWICK.LOG");
  Change({PlanetEdit(planets_, 1, "TE", Word(2))});
  EXPECT_FALSE(dir_.Exists("tarnwick.log"));
  EXPECT_EQ(ParseJournal(TextOf(dir_.Read("TARNWICK.LOG")), "TARNWICK.LOG").changes.size(), 2u);
}

struct TornCase {
  const char* name;
  std::string tail;
};

TEST_F(JournalChangeTest, TheNextChangeCutsATornTailOffBeforeItAppends) {
  const std::vector<TornCase> cases = {
      {"ends inside a line", "field\t2\tpdata.hst\t1\tTE\tTE"},
      {"field lines after the last commit",
       "field\t2\tpdata.hst\t1\tTE\tTETemperature =\t8\t2\t2900\t0900\t41\t9\n"},
  };
  for (const TornCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameDir dir;
    dir.Write("pdata.hst", Planets(3));
    // planets_ still refers to the file in the fixture's directory, so it is bound again for the
    // directory of this case.
    OpenPlanets();
    Change({PlanetEdit(planets_, 1, "TE", Word(300))});
    const std::string committed = TextOf(dir.Read("tarnwick.log"));
    const std::string torn = committed + c.tail;
    dir.Write("tarnwick.log", Bytes(torn.begin(), torn.end()));

    const ChangeResult result = Change({PlanetEdit(planets_, 2, "TE", Word(9))});
    // The unfinished change was also numbered 2, and its number is used again.
    EXPECT_EQ(result.number, 2u);
    EXPECT_EQ(
        result.warning,
        "tarnwick.log: an unfinished change from line 4 on, cut short by a crash, is ignored.");
    const std::string text = TextOf(dir.Read("tarnwick.log"));
    ASSERT_EQ(text.substr(0, committed.size()), committed);
    const std::vector<std::string> added = Split(text.substr(committed.size()), '\n');
    // Exactly two lines may follow the committed text. A tail left in place would show up here as
    // extra lines or run into the new field line.
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0], "field\t2\tpdata.hst\t2\tTE\tTETemperature =\t93\t2\t2a00\t0900\t42\t9");
    EXPECT_TRUE(added[1].starts_with("commit\t2\t"));
  }
}

TEST_F(JournalChangeTest, ACrashInTheFirstChangeLeavesAJournalStartedAfresh) {
  // The header itself is cut short and no commit exists, so nothing is worth keeping: the header
  // is written anew and numbering begins at 1.
  dir_.Write("tarnwick.log", Bytes{'#', ' ', 't', 'a', 'r'});
  Change({PlanetEdit(planets_, 1, "TE", Word(1))});
  const std::vector<std::string> lines = JournalLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "# tarnwick journal 1");
  EXPECT_TRUE(lines[2].starts_with("commit\t1\t"));
}

TEST_F(JournalChangeTest, AMalformedJournalRefusesTheChange) {
  // The three-column field line is followed by a commit, so it cannot pass for a torn tail to be
  // cut off. The change is refused and the journal keeps its bytes for someone to mend.
  const std::string text = "# tarnwick journal 1\nfield\t1\tpdata.hst\ncommit\t1\tT\thost\t1\n";
  dir_.Write("tarnwick.log", Bytes(text.begin(), text.end()));
  EXPECT_EQ(FailureOf([&] { Change({PlanetEdit(planets_, 1, "TE", Word(1))}); }).Report(),
            "Runtime error 022 at read tarnwick.log line 2 (a field line has 12 columns).");
  EXPECT_EQ(dir_.Read("pdata.hst"), Planets(3));
  EXPECT_EQ(TextOf(dir_.Read("tarnwick.log")), text);
}

// make creates the obstacle in the current directory, so it has to run after the case's GameDir
// exists and before the change.
struct NotAFileCase {
  const char* name;
  std::function<void()> make;
  std::string report;
};

// A journal that is not a plain file of this directory would let the change go unrecorded or
// write somewhere else.
TEST_F(JournalChangeTest, ALinkFifoOrDirectoryOfTheJournalsNameRefusesTheChange) {
  // On Linux 40 is ELOOP, which open gives for a link it was told not to follow, 21 is EISDIR and
  // 22 is EINVAL. The names vary in case because the journal is looked up ignoring case, and the
  // report repeats the name as found.
  const std::vector<NotAFileCase> cases = {
      {"a link to a file", [] { fs::create_symlink("elsewhere.txt", "tarnwick.log"); },
       "Runtime error 040 at open tarnwick.log."},
      {"a link to nowhere", [] { fs::create_symlink("nowhere.txt", "TARNWICK.LOG"); },
       "Runtime error 040 at open TARNWICK.LOG."},
      {"a FIFO", [] { ASSERT_EQ(mkfifo("tarnwick.log", 0666), 0); },
       "Runtime error 022 at open tarnwick.log (not a regular file)."},
      {"a directory", [] { fs::create_directory("Tarnwick.log"); },
       "Runtime error 021 at open Tarnwick.log."},
  };
  for (const NotAFileCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameDir dir;
    dir.Write("pdata.hst", Planets(3));
    dir.Write("elsewhere.txt", {'x'});
    OpenPlanets();
    c.make();
    EXPECT_EQ(FailureOf([&] { Change({PlanetEdit(planets_, 1, "TE", Word(1))}); }).Report(),
              c.report);
    EXPECT_EQ(dir.Read("pdata.hst"), Planets(3));
    // Neither link may be followed: the target that exists keeps its one byte, and the missing one
    // is not created.
    EXPECT_EQ(dir.Read("elsewhere.txt"), Bytes{'x'});
    EXPECT_FALSE(dir.Exists("nowhere.txt"));
  }
}

TEST_F(JournalChangeTest, AJournalThatCannotBeWrittenRefusesTheChangeWithTheFileAsItWas) {
  Change({PlanetEdit(planets_, 1, "TE", Word(300))});
  const Bytes journal = dir_.Read("tarnwick.log");
  const Bytes planets = dir_.Read("pdata.hst");
  planets_.Close();

  const int status = StatusOfChild([&] {
    signal(SIGXFSZ, SIG_IGN);
    // Room for part of the next change's lines, not all of them.
    const rlimit limit{journal.size() + 20, journal.size() + 20};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
    ByteFile file;
    file.Bind("pdata.hst");
    if (!file.Open()) return 3;
    try {
      MakeChange(std::vector<Edit>{PlanetEdit(file, 2, "TE", Word(9))});
    } catch (const RunTimeError& error) {
      return error.Number() == kShortWrite ? 0 : 4;
    }
    return 5;
  });
  EXPECT_EQ(status, 0) << "0: refused with 101; 4: another number; 5: not refused";
  EXPECT_EQ(dir_.Read("pdata.hst"), planets);
  EXPECT_EQ(dir_.Read("tarnwick.log"), journal);
}

// Two hosts at once: each change is read, journaled and written under the lock, so each
// one's old bytes are the bytes the change before it left.
TEST_F(JournalChangeTest, TwoProgramsChangingOneFileAtOnceEachKeepTheirChangesWhole) {
  constexpr int kChangesEach = 20;
  planets_.Close();
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  const auto program = [&](int record) {
    return [&, record] {
      close(go[1]);
      char start;
      if (read(go[0], &start, 1) != 0) return 2;  // both start when the pipe closes
      ByteFile file;
      file.Bind("pdata.hst");
      if (!file.Open()) return 3;
      for (int i = 1; i <= kChangesEach; ++i) {
        const auto value = static_cast<std::uint16_t>(record * 1000 + i);
        MakeChange(std::vector<Edit>{PlanetEdit(file, 3, "TE", Word(value)),
                                     PlanetEdit(file, record, "TE", Word(value))});
      }
      return 0;
    };
  };
  const pid_t first = StartChild(program(1));
  const pid_t second = StartChild(program(2));
  close(go[0]);
  close(go[1]);
  ASSERT_EQ(StatusOf(first), 0);
  ASSERT_EQ(StatusOf(second), 0);

  const Bytes planets = dir_.Read("pdata.hst");
  const JournalContents contents = ParseJournal(TextOf(dir_.Read("tarnwick.log")), "tarnwick.log");
  EXPECT_FALSE(contents.torn);
  ASSERT_EQ(contents.changes.size(), 2u * kChangesEach);
  Bytes shared = Word(43);
  for (const JournalChange& change : contents.changes) {
    ASSERT_EQ(change.fields.size(), 2u);
    EXPECT_EQ(change.fields[0].old_bytes, shared) << "change " << change.number;
    shared = change.fields[0].new_bytes;
    EXPECT_EQ(change.fields[1].new_bytes, shared) << "change " << change.number;
  }
  EXPECT_EQ(Bytes(planets.begin() + PlanetPosition(3, "TE"),
                  planets.begin() + PlanetPosition(3, "TE") + 2),
            shared);
  char crc[9];
  std::snprintf(crc, sizeof crc, "%08x", contents.changes.back().files[0].crc);
  EXPECT_EQ(crc, CrcText(planets));
}

// Whether the process holds the file open: it has then passed the open and waits for the lock.
bool HoldsOpen(pid_t process, const fs::path& file) {
  // With the error code, a process that has already gone gives an empty listing, and so false,
  // instead of an exception. The links under fd hold absolute paths, so the caller has to pass a
  // canonical one.
  std::error_code error;
  for (const auto& entry :
       fs::directory_iterator("/proc/" + std::to_string(process) + "/fd", error)) {
    if (fs::read_symlink(entry.path(), error) == file) return true;
  }
  return false;
}

// A journal replaced while a program waits for its lock (an editor saving a hand edit) must
// not take a change that no one will read again.
TEST_F(JournalChangeTest, AJournalReplacedDuringTheWaitIsOpenedAnew) {
  if (!fs::is_directory("/proc/self/fd")) GTEST_SKIP() << "no /proc to see a waiting program";
  Change({PlanetEdit(planets_, 1, "TE", Word(300))});
  const Bytes first = dir_.Read("tarnwick.log");
  planets_.Close();
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  // The program starts only once the lock is held, so it shares no descriptor of the holder's.
  const pid_t program = StartChild([&] {
    close(go[1]);
    char start;
    if (read(go[0], &start, 1) != 0) return 2;
    ByteFile file;
    file.Bind("pdata.hst");
    if (!file.Open()) return 3;
    const ChangeResult result = MakeChange(std::vector<Edit>{PlanetEdit(file, 2, "TE", Word(9))});
    return result.number == 2 ? 0 : 4;
  });
  close(go[0]);
  const int held = open("tarnwick.log", O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  close(go[1]);
  const fs::path journal = fs::canonical("tarnwick.log");
  for (int poll = 0; poll < 2000 && !HoldsOpen(program, journal); ++poll) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(HoldsOpen(program, journal)) << "the program never opened the journal";
  fs::rename("tarnwick.log", "tarnwick.old");
  dir_.Write("tarnwick.log", first);
  close(held);

  EXPECT_EQ(StatusOf(program), 0);
  EXPECT_EQ(dir_.Read("tarnwick.old"), first);
  EXPECT_EQ(ParseJournal(TextOf(dir_.Read("tarnwick.log")), "tarnwick.log").changes.size(), 2u);
}

// Another program replaces a game file by renaming a copy over it (or removes it, or renames
// it away) while it is held open: a write would reach a file nobody reads, journaled or not.
TEST(JournalChangeOfAFileNoLongerAtItsName, IsRefusedWithNothingJournaledOrWritten) {
  struct LostName {
    const char* name;
    std::function<void(const fs::path& planets)> lose;
    const char* note;
  };
  const LostName cases[] = {
      {"replaced by a copy renamed over it",
       [](const fs::path& planets) {
         fs::copy_file(planets, planets.parent_path() / "x");
         fs::rename(planets.parent_path() / "x", planets);
       },
       "(replaced since it was opened)"},
      {"removed", [](const fs::path& planets) { fs::remove(planets); },
       "(removed or renamed since it was opened)"},
      {"renamed away",
       [](const fs::path& planets) { fs::rename(planets, planets.parent_path() / "pdata.old"); },
       "(removed or renamed since it was opened)"},
  };
  for (const bool journal_on : {true, false}) {
    for (const LostName& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (journal_on ? ", journal on" : ", journal off"));
      const ScopedEnvironment journal("TARNWICK_JOURNAL", journal_on ? nullptr : "off");
      const GameDir dir;
      dir.Write("pdata.hst", Planets(3));
      ByteFile planets;
      planets.Bind("pdata.hst");
      ASSERT_TRUE(planets.Open());
      c.lose(dir.Path() / "pdata.hst");

      const RunTimeError error = FailureOf([&] {
        MakeChange(std::vector{PlanetEdit(planets, 2, "TE", Word(300)),
                               PlanetEdit(planets, 3, "MC", {1, 2, 3, 4})});
      });
      EXPECT_EQ(error.Number(), ESTALE);
      EXPECT_EQ(error.Report(),
                "Runtime error 116 at write pdata.hst " + std::string(c.note) + ".");
      EXPECT_EQ(planets.ReadAt(0, Planets(3).size()), Planets(3)) << "written into the file held";
      if (dir.Exists("pdata.hst")) {
        EXPECT_EQ(dir.Read("pdata.hst"), Planets(3));
      }
      EXPECT_FALSE(dir.Exists("tarnwick.log")) << "a journal made for it goes again";
    }
  }
}

// The look at the name goes where the open went: found ignoring case, or through a link.
TEST(JournalChangeOfAFileStillAtItsName, IsWrittenWhateverTheCaseOrLinkItWasFoundBy) {
  const std::vector<std::pair<const char*, std::function<void(const GameDir&)>>> cases = {
      {"found ignoring case", [](const GameDir& dir) { dir.Write("PDATA.HST", Planets(3)); }},
      {"a link to the file",
       [](const GameDir& dir) {
         dir.Write("planets.dat", Planets(3));
         fs::create_symlink("planets.dat", dir.Path() / "pdata.hst");
       }},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    const ScopedEnvironment journal("TARNWICK_JOURNAL", nullptr);
    const GameDir dir;
    make(dir);
    ByteFile planets;
    planets.Bind("pdata.hst");
    ASSERT_TRUE(planets.Open());
    EXPECT_EQ(MakeChange(std::vector{PlanetEdit(planets, 2, "TE", Word(300))}).number, 1u);
    EXPECT_EQ(ReadLittleEndian(planets.ReadAt(0, Planets(3).size()), PlanetPosition(2, "TE"), 2),
              300u);
  }
}

TEST_F(JournalChangeTest, WithTheJournalOffTheChangeIsWrittenUnjournaled) {
  // Hides the fixture's cleared setting until the end of the test, then clears it again before the
  // fixture restores the caller's value.
  ScopedEnvironment off("TARNWICK_JOURNAL", "off");
  const ChangeResult result = Change({PlanetEdit(planets_, 2, "TE", Word(300))});
  // Number 0 with one field written tells this apart from a change whose edits were all filtered
  // out, where both are 0.
  EXPECT_EQ(result.number, 0u);
  EXPECT_EQ(result.fields_written, 1u);
  Bytes expected = Planets(3);
  PutLittleEndian(expected, PlanetPosition(2, "TE"), 300, 2);
  EXPECT_EQ(dir_.Read("pdata.hst"), expected);
  EXPECT_FALSE(dir_.Exists("tarnwick.log"));
}

}  // namespace
}  // namespace tarnwick
