// Faults a game directory can hold, met by the built program in a terminal: each checked for
// the exit status, the report, the terminal given back and the files as they should be.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "command_run.h"
#include "host_records.h"
#include "journal_lines.h"
#include "program_test.h"
#include "sanitized.h"
#include "text_parts.h"

namespace tarnwick::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kJournalHeader = "# tarnwick journal 1\n";

Bytes BytesOf(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

using Faults = ProgramTest;

// A full device in the file's place would be no regular file and count as missing, so the
// device fills up under the file: strace fails the field's write with ENOSPC.
TEST_F(Faults, AGameFileOnAFullDeviceStopsAChangeWith101) {
  std::string why_not;
  const std::optional<std::string> strace = UsableStrace(why_not);
  if (!strace) GTEST_SKIP() << why_not;
  const std::map<std::string, Bytes> before = FilesIn(game_.Path());
  ASSERT_NO_FATAL_FAILURE(OpenPlanet(
      "1", {.environment = {{"ASAN_OPTIONS", "detect_leaks=0"}},
            .error_to_pipe = true,
            .run_through = {*strace, "-o", "/dev/null", "-P", (game_.Path() / "pdata.hst").string(),
                            "-e", "inject=pwrite64:error=ENOSPC:when=1"}}));
  terminal_.Type("MI");
  ASSERT_TRUE(terminal_.WaitForText(1, 22, "EDITING MInes"));
  terminal_.Type("42");
  terminal_.Type(keys::kEnter);
  ASSERT_TRUE(terminal_.WaitForExit());
  EXPECT_EQ(terminal_.ExitCode(), 101);
  ASSERT_TRUE(WaitForErrorLine());
  EXPECT_EQ(terminal_.ErrorOutput(), "Runtime error 101 at write pdata.hst byte 9.\n");
  ExpectTerminalGivenBack();

  std::map<std::string, Bytes> after = FilesIn(game_.Path());
  // Journaled before the game file was written, then taken out again with the write failed:
  // the journal claims no change the file lacks.
  EXPECT_EQ(after["tarnwick.log"], Bytes{});
  after.erase("tarnwick.log");
  EXPECT_EQ(after, before);
}

// A change whose journal cannot be read in the memory left ends the program as the command line
// ends: a message, status 1, nothing written, and the terminal given back.
TEST_F(Faults, AFailedAllocationEndsTheProgramWithOutOfMemory) {
  if (const std::string why = NoAddressSpaceLimit(); !why.empty()) GTEST_SKIP() << why;
  std::string journal = "# tarnwick journal 1\n# ";
  journal.append(96 << 20, 'x');
  journal += "\n";
  game_.Write("tarnwick.log", Bytes(journal.begin(), journal.end()));
  const std::map<std::string, Bytes> before = FilesIn(game_.Path());
  // Address space for the program, its libraries and curses, less than the journal's line.
  ASSERT_NO_FATAL_FAILURE(OpenPlanet(
      "1", {.error_to_pipe = true, .run_through = {"/usr/bin/prlimit", "--as=80000000"}}));
  terminal_.Type("MI");
  ASSERT_TRUE(terminal_.WaitForText(1, 22, "EDITING MInes"));
  terminal_.Type("42");
  terminal_.Type(keys::kEnter);
  ASSERT_TRUE(terminal_.WaitForExit());
  EXPECT_EQ(terminal_.ExitCode(), 1);
  ASSERT_TRUE(WaitForErrorLine());
  EXPECT_EQ(terminal_.ErrorOutput(), "tarnwick: out of memory\n");
  ExpectTerminalGivenBack();
  EXPECT_EQ(FilesIn(game_.Path()), before);
}

struct LimitCase {
  const char* name;
  rlim_t limit;
  std::optional<std::string> journal;  // the journal before, when there is one
  bool report;                         // the special menu's report, else a planet change
  std::string error;
};
void PrintTo(const LimitCase& c, std::ostream* out) {
  *out << c.name;
}

// A journal already longer than the limit, in lines a reader skips.
std::string LongJournal() {
  std::string journal(kJournalHeader);
  while (journal.size() < 5000) journal += "# a note the host keeps\n";
  return journal;
}

class FileSizeLimit : public ProgramTest, public ::testing::WithParamInterface<LimitCase> {};

// The program ignores SIGXFSZ, so a write beyond the limit fails like one to a full disk; the
// game file stays as it was, and so does an old report.
TEST_P(FileSizeLimit, RefusesWith101AndLeavesEveryFileAsItWas) {
  const LimitCase& c = GetParam();
  game_.Write("tarnwick.dat", BytesOf("the report of an earlier turn\r\n"));
  if (c.journal) game_.Write("tarnwick.log", BytesOf(*c.journal));
  std::map<std::string, Bytes> expected = FilesIn(game_.Path());
  // A journal the program made goes again when its first write fails: none is left behind.

  const TerminalOptions options{.error_to_pipe = true, .file_size_limit = c.limit};
  if (c.report) {
    ASSERT_NO_FATAL_FAILURE(StartAtMainMenu(options));
    terminal_.Type("5");
    ASSERT_TRUE(terminal_.WaitForText(65, 23, "[1-4]"));
    terminal_.Type("4");
  } else {
    ASSERT_NO_FATAL_FAILURE(OpenPlanet("1", options));
    terminal_.Type("MI");
    ASSERT_TRUE(terminal_.WaitForText(1, 22, "EDITING MInes"));
    terminal_.Type("42");
    terminal_.Type(keys::kEnter);
  }
  ASSERT_TRUE(terminal_.WaitForExit());
  EXPECT_TRUE(WIFEXITED(terminal_.WaitStatus())) << "wait status " << terminal_.WaitStatus();
  EXPECT_EQ(terminal_.ExitCode(), 101);
  ASSERT_TRUE(WaitForErrorLine());
  EXPECT_EQ(terminal_.ErrorOutput(), c.error);
  ExpectTerminalGivenBack();
  EXPECT_EQ(FilesIn(game_.Path()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, FileSizeLimit,
    ::testing::Values(LimitCase{"AJournalPastTheLimit", 4096, LongJournal(), false,
                                "Runtime error 101 at write tarnwick.log byte " +
                                    std::to_string(LongJournal().size()) + ".\n"},
                      LimitCase{"ANewJournal", 10, std::nullopt, false,
                                "Runtime error 101 at write tarnwick.log byte 10.\n"},
                      LimitCase{"TheReport", 200, std::nullopt, true,
                                "Runtime error 101 at write tarnwick.dat byte 200.\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct CutCase {
  const char* name;
  const char* option;
  const char* number;  // the keys of the record or race number
  const char* file;
  std::size_t size;  // cut inside the record the screen draws
};
void PrintTo(const CutCase& c, std::ostream* out) {
  *out << c.name;
}

class CutShort : public ProgramTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(CutShort, InsideTheRecordBeingDrawnStopsWith100) {
  const CutCase& c = GetParam();
  fs::resize_file(game_.Path() / c.file, c.size);
  const std::map<std::string, Bytes> before = FilesIn(game_.Path());
  ASSERT_NO_FATAL_FAILURE(StartAtMainMenu({.error_to_pipe = true}));
  terminal_.Type(c.option);
  ASSERT_TRUE(terminal_.WaitForText(1, 7, "EDITING "));
  ASSERT_TRUE(terminal_.WaitForInputTaken());
  terminal_.Type(c.number);
  ASSERT_TRUE(terminal_.WaitForExit());
  EXPECT_EQ(terminal_.ExitCode(), 100);
  ASSERT_TRUE(WaitForErrorLine());
  EXPECT_EQ(terminal_.ErrorOutput(), "Runtime error 100 at read " + std::string(c.file) + " byte " +
                                         std::to_string(c.size) + ".\n");
  ExpectTerminalGivenBack();
  EXPECT_EQ(FilesIn(game_.Path()), before) << "nothing written, no file lengthened";
}

INSTANTIATE_TEST_SUITE_P(
    Editors, CutShort,
    ::testing::Values(CutCase{"Planet", "1", "7\r", "pdata.hst", RecordStart(7, 85) + 40},
                      CutCase{"Ship", "2", "3\r", "ship.hst", RecordStart(3, 107) + 50},
                      CutCase{"Starbase", "3", "1\r", "bdata.hst", RecordStart(1, 156) + 100},
                      CutCase{"RaceList", "4", "2", "truehull.dat", 40 + 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Faults, APlanetFileRemovedBetweenTwoPassesShowsTheMissingFilesScreenThenTheMainMenu) {
  const fs::path planets = game_.Path() / "pdata.hst";
  const fs::path kept = game_.Path() / "planets.kept";  // the removed file's bytes, to look at
  fs::create_hard_link(planets, kept);
  ASSERT_NO_FATAL_FAILURE(OpenPlanet("7"));
  terminal_.Type("MI");
  ASSERT_TRUE(terminal_.WaitForText(1, 22, "EDITING MInes"));
  terminal_.Type("42");
  terminal_.Type(keys::kEnter);
  ASSERT_TRUE(terminal_.WaitForText(1, 22, "NEW VALUE 42"));
  fs::remove(planets);
  const std::map<std::string, Bytes> after_change = FilesIn(game_.Path());

  terminal_.Type("x");
  ASSERT_TRUE(terminal_.WaitForRow(7, "WARNING!!!!   *.HST and/or *.DAT files are missing!!!!"));
  EXPECT_EQ(terminal_.TextColoursAt(1, 7, 7), "CCCCCCC");
  EXPECT_TRUE(terminal_.WaitForRow(9, "to this Directory."));
  EXPECT_TRUE(terminal_.WaitForText(65, 23, "[Hit Any Key]"));
  terminal_.Type("x");
  ASSERT_TRUE(terminal_.WaitForRow(7, "[1] Edit Planets."));
  ASSERT_TRUE(terminal_.WaitForText(65, 23, "[1-6]"));
  terminal_.PressEsc();
  ASSERT_TRUE(terminal_.WaitForExit());
  EXPECT_EQ(terminal_.ExitCode(), 0);
  ExpectTerminalGivenBack();

  EXPECT_EQ(FilesIn(game_.Path()), after_change) << "no planet file made anew";
  EXPECT_EQ(ReadLittleEndian(GameDir::ReadFile(kept), RecordStart(7, 85) + 7, 2), 42u);
}

// Another program replaces the planet file while the screen holds it open, as cp and mv do:
// the change reaches neither the file held, nor the new one, nor the journal.
TEST_F(Faults, APlanetFileReplacedWhileOnTheScreenStopsTheChangeWith116) {
  ASSERT_NO_FATAL_FAILURE(OpenPlanet("7", {.error_to_pipe = true}));
  ASSERT_TRUE(terminal_.WaitForText(1, 9, "Planet     = 7"));
  const fs::path planets = game_.Path() / "pdata.hst";
  fs::create_hard_link(planets, game_.Path() / "planets.held");  // the file the screen holds
  fs::copy_file(planets, game_.Path() / "x");
  fs::rename(game_.Path() / "x", planets);
  const std::map<std::string, Bytes> before = FilesIn(game_.Path());

  terminal_.Type("MI");
  ASSERT_TRUE(terminal_.WaitForText(1, 22, "EDITING MInes"));
  terminal_.Type("6");
  terminal_.Type(keys::kEnter);
  ASSERT_TRUE(terminal_.WaitForExit());
  EXPECT_EQ(terminal_.ExitCode(), 116);
  ASSERT_TRUE(WaitForErrorLine());
  EXPECT_EQ(terminal_.ErrorOutput(),
            "Runtime error 116 at write pdata.hst (replaced since it was opened).\n");
  ExpectTerminalGivenBack();

  std::map<std::string, Bytes> after = FilesIn(game_.Path());
  EXPECT_EQ(after["tarnwick.log"], Bytes{}) << "a change journaled";
  after.erase("tarnwick.log");
  EXPECT_EQ(after, before);
}

constexpr uid_t kNobody = 65534;

// The command that runs a program as the unprivileged user, or none where no tool for it is
// found.
std::optional<std::vector<std::string>> AsNobody() {
  for (const char* setpriv : {"/usr/bin/setpriv", "/bin/setpriv"}) {
    if (access(setpriv, X_OK) == 0) {
      return std::vector<std::string>{setpriv, "--reuid=65534", "--regid=65534", "--clear-groups"};
    }
  }
  for (const char* runuser : {"/usr/sbin/runuser", "/sbin/runuser"}) {
    if (access(runuser, X_OK) == 0) return std::vector<std::string>{runuser, "-u", "nobody", "--"};
  }
  return std::nullopt;
}

// Whether every user may run the built program: it and every folder above it open to others.
bool EveryoneMayRun(const fs::path& binary) {
  struct stat status {};
  if (stat(binary.c_str(), &status) != 0 || (status.st_mode & S_IXOTH) == 0) return false;
  for (fs::path folder = binary.parent_path(); !folder.empty(); folder = folder.parent_path()) {
    if (stat(folder.c_str(), &status) != 0 || (status.st_mode & S_IXOTH) == 0) return false;
    if (folder == folder.root_path()) break;
  }
  return true;
}

class UnprivilegedUser : public ProgramTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "only root can run the program as another user";
    run_through_ = AsNobody();
    if (!run_through_) GTEST_SKIP() << "neither setpriv nor runuser is installed";
    if (!EveryoneMayRun(TARNWICK_BINARY)) {
      GTEST_SKIP() << "the user nobody may not run " << TARNWICK_BINARY;
    }
    ProgramTest::SetUp();
    // A folder that user can enter; its files stay root's, readable by all.
    fs::permissions(game_.Path(), fs::perms::owner_all | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read |
                                      fs::perms::others_exec);
    if (GetParam()) {
      for (const auto& entry : fs::directory_iterator(game_.Path())) {
        ASSERT_EQ(chown(entry.path().c_str(), kNobody, kNobody), 0);
      }
      ASSERT_EQ(chown(game_.Path().c_str(), kNobody, kNobody), 0);
    }
  }

  std::optional<std::vector<std::string>> run_through_;
};

// Root may write any file, so a file the user may not write is shown with that user.
TEST_P(UnprivilegedUser, MayEditOnlyAGameFileThatUserMayWrite) {
  const bool writable = GetParam();
  const std::map<std::string, Bytes> before = FilesIn(game_.Path());
  ASSERT_NO_FATAL_FAILURE(StartAtMainMenu({.run_through = *run_through_}));
  terminal_.Type("1");
  ASSERT_TRUE(terminal_.WaitForText(65, 23, "[1-500]"));
  terminal_.Type("7");
  terminal_.Type(keys::kEnter);
  if (writable) {
    ASSERT_TRUE(terminal_.WaitForText(65, 23, "[Any 2 Keys]"));
    ASSERT_NO_FATAL_FAILURE(ChangeMinesTo42());
    EXPECT_EQ(ReadLittleEndian(game_.Read("pdata.hst"), RecordStart(7, 85) + 7, 2), 42u);
    struct stat journal {};
    ASSERT_EQ(stat((game_.Path() / "tarnwick.log").c_str(), &journal), 0);
    EXPECT_EQ(journal.st_uid, kNobody);
  } else {
    ASSERT_TRUE(terminal_.WaitForRow(7, "WARNING!!!!   *.HST and/or *.DAT files are missing!!!!"));
    ASSERT_TRUE(terminal_.WaitForText(65, 23, "[Hit Any Key]"));
    terminal_.Type("x");
    ASSERT_TRUE(terminal_.WaitForRow(7, "[1] Edit Planets."));
    EXPECT_EQ(FilesIn(game_.Path()), before) << "nothing written";
  }
  terminal_.PressEsc();
  if (writable) {
    ASSERT_TRUE(terminal_.WaitForText(65, 23, "[1-6]"));
    terminal_.PressEsc();
  }
  ASSERT_TRUE(terminal_.WaitForExit());
  EXPECT_EQ(terminal_.ExitCode(), 0);
  ExpectTerminalGivenBack();
  if (!writable) {
    EXPECT_EQ(FilesIn(game_.Path()), before);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, UnprivilegedUser, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Writable" : "ReadOnly"; });

// Killed at each write and flush of a change made on the screen. Only the calls on the game
// file and the journal are counted, so the terminal's own writes cannot move the points; the
// journal is there before (strace can follow only a name that exists when it starts).
using CrashPointsOnTheScreen = StraceTest<>;

TEST_F(CrashPointsOnTheScreen, LeaveTheFieldWholeAndAJournalThatUndoesTheChange) {
  const std::size_t mines = RecordStart(7, 85) + 7;
  int killed = 0;
  for (const std::string call : {"write", "pwrite64", "fdatasync"}) {
    for (int count = 1; count <= 10; ++count) {
      SCOPED_TRACE("killed at " + call + " " + std::to_string(count));
      const GameDir dir;
      ASSERT_TRUE(MakeDemoGame(dir.Path()));
      ASSERT_EQ(RunCommand(TARNWICK_BINARY, {"set", "planet", "3", "MI", "5"}, dir.Path()).status,
                0);
      const Bytes before = dir.Read("pdata.hst");
      TerminalSession terminal;
      const TerminalOptions options{
          // The leak check of a sanitizer build cannot run under strace.
          .environment = {{"ASAN_OPTIONS", "detect_leaks=0"}},
          .run_through = {*strace_, "-o", "/dev/null", "-P", "pdata.hst", "-P", "tarnwick.log",
                          "-e", "inject=" + call + ":signal=KILL:when=" + std::to_string(count)}};
      ASSERT_NO_FATAL_FAILURE(terminal.Start(dir.Path(), options));
      ASSERT_TRUE(terminal.WaitForText(65, 23, "[1-6]"));
      terminal.Type("1");
      ASSERT_TRUE(terminal.WaitForText(65, 23, "[1-500]"));
      terminal.Type("7\r");
      ASSERT_TRUE(terminal.WaitForText(65, 23, "[Any 2 Keys]"));
      terminal.Type("MI");
      ASSERT_TRUE(terminal.WaitForText(1, 22, "EDITING MInes"));
      terminal.Type("42\r");
      ASSERT_TRUE(terminal.WaitUntil("the change confirmed, or the program killed", [&] {
        return terminal.Exited() || terminal.TextAt(1, 22, 12) == "NEW VALUE 42";
      }));
      if (!terminal.Exited()) break;  // past the change's last call of this kind
      ASSERT_TRUE(WIFSIGNALED(terminal.WaitStatus())) << terminal.WaitStatus();
      EXPECT_EQ(WTERMSIG(terminal.WaitStatus()), SIGKILL);
      ++killed;

      Bytes after = dir.Read("pdata.hst");
      ASSERT_EQ(after.size(), before.size());
      const std::uint32_t shown = ReadLittleEndian(after, mines, 2);
      EXPECT_TRUE(shown == 42 || shown == ReadLittleEndian(before, mines, 2)) << shown;
      PutLittleEndian(after, mines, ReadLittleEndian(before, mines, 2), 2);
      EXPECT_EQ(after, before) << "a byte outside the field";
      int commits = 0;
      ASSERT_TRUE(WholeJournal(TextOf(dir.Read("tarnwick.log")), commits));
      if (commits == 1) {
        EXPECT_EQ(dir.Read("pdata.hst"), before) << "written before the journal held it";
        continue;
      }
      const CommandRun undo = RunCommand(TARNWICK_BINARY, {"undo"}, dir.Path());
      EXPECT_EQ(undo.status, 0) << undo.err;
      EXPECT_EQ(dir.Read("pdata.hst"), before);
    }
  }
  EXPECT_EQ(killed, 4) << "the journal's write and flush, the field, the file's flush";
}

struct StopCase {
  const char* name;
  int signal_number;
  bool second_change_confirmed;  // else the signal comes while its value is typed
};
void PrintTo(const StopCase& c, std::ostream* out) {
  *out << c.name;
}

class StopSignal : public ProgramTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopSignal, EndsWith128PlusTheSignalAndEveryFileAsAfterTheLastConfirmedChange) {
  const StopCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(OpenPlanet("500"));
  ASSERT_NO_FATAL_FAILURE(ChangeMinesTo42());
  std::map<std::string, Bytes> expected = FilesIn(game_.Path());

  terminal_.Type("DE");
  ASSERT_TRUE(terminal_.WaitForText(1, 22, "EDITING DEfence"));
  terminal_.Type("7");
  ASSERT_TRUE(terminal_.WaitForCursor(16, 23));
  if (c.second_change_confirmed) {
    terminal_.Type(keys::kEnter);
    ASSERT_TRUE(terminal_.WaitForText(1, 22, "NEW VALUE 7"));
    expected = FilesIn(game_.Path());
  }
  terminal_.Signal(c.signal_number);
  ASSERT_TRUE(terminal_.WaitForExit());
  EXPECT_TRUE(WIFEXITED(terminal_.WaitStatus())) << "wait status " << terminal_.WaitStatus();
  EXPECT_EQ(terminal_.ExitCode(), 128 + c.signal_number);
  ExpectTerminalGivenBack();
  EXPECT_EQ(FilesIn(game_.Path()), expected);
  const std::string journal = TextOf(game_.Read("tarnwick.log"));
  EXPECT_NE(journal.find("\ncommit\t1\t"), std::string::npos);
  EXPECT_EQ(journal.find("\ncommit\t2\t") != std::string::npos, c.second_change_confirmed);
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignal,
                         ::testing::Values(StopCase{"SigtermWhileAValueIsTyped", SIGTERM, false},
                                           StopCase{"SigtermAtAConfirmation", SIGTERM, true},
                                           StopCase{"SighupWhileAValueIsTyped", SIGHUP, false},
                                           StopCase{"SighupAtAConfirmation", SIGHUP, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarnwick::testing
