// A change rehearsed: checked as set checks it, shown field by field, and nothing written.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <fcntl.h>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "command_run.h"
#include "command_test.h"
#include "game_dir.h"
#include "host_records.h"
#include "race_lists.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::CommandRun;
using testing::PutLittleEndian;
using testing::RecordStart;

constexpr int kPlanet = 85;

class DryRunTest : public testing::CommandTest {
 protected:
  void SetUp() override {
    Bytes planets = testing::HostFileBytes(4, kPlanet);
    PutLittleEndian(planets, RecordStart(2, kPlanet) + 7, 300, 2);  // mines
    PutLittleEndian(planets, RecordStart(3, kPlanet) + 79, 5, 2);   // amorphous natives
    dir_.Write("pdata.hst", planets);
    dir_.Write("truehull.dat", testing::RaceListFile([](int, int slot) { return slot; }));
    // A journal of an earlier change, which a rehearsal must leave as it is.
    ASSERT_EQ(Run({"set", "planet", "1", "MI", "1"}).status, 0);
    planets_ = dir_.Read("pdata.hst");
    journal_ = dir_.Read("tarnwick.log");
  }
  void ExpectNothingWritten() {
    EXPECT_EQ(dir_.Read("pdata.hst"), planets_);
    EXPECT_EQ(dir_.Read("tarnwick.log"), journal_);
  }

  Bytes planets_;
  Bytes journal_;
};

TEST_F(DryRunTest, ShowsEachFieldThatWouldChangeWithItsOldAndNewValue) {
  struct Case {
    std::vector<std::string> arguments;
    std::string out;
    std::string err = "";  // the warnings of what check would find after the change
  };
  const Case cases[] = {
      // Clans enough for the mines, within the host's limits; colonists without an owner are
      // what check finds.
      {{"set", "planet", "2", "CC", "1000", "MI", "45", "PT", "30", "--dry-run"},
       "planet\t2\tCC\t0\t1000\nplanet\t2\tMI\t300\t45\nplanet\t2\tPT\t100\t30\n"
       "3 fields would change\n",
       "tarnwick: warning: planet 2: has 1000 colonist clans and no owner\n"},
      // Only the amorphous natives, as the change itself would.
      {{"set", "--dry-run", "planet", "all", "NR", "2"},
       "planet\t3\tNR\t5\t2\n1 field would change\n",
       "tarnwick: warning: planet 3: has native race 2 and no native clans\n"
       "tarnwick: warning: planet 3: has native race 2 and government 0\n"},
      {{"set", "racelist", "B", "20", "7", "--dry-run"},
       "racelist\t11\t20\t20\t7\n1 field would change\n"},
      {{"set", "planet", "2", "MI", "300", "--dry-run"}, "nothing would change\n"},
      // Bytes are compared, not what they show: zero bytes show as blanks too.
      {{"set", "planet", "1", "MI", "1", "FL", "  ", "--dry-run"},
       "planet\t1\tFL\t   \t   \n1 field would change\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Typed(c.arguments));
    const CommandRun run = Run(c.arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    ExpectNothingWritten();
  }
}

TEST_F(DryRunTest, ChecksAsSetChecksAndWritesNothingEither) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
  };
  const Case cases[] = {
      {{"set", "planet", "2", "MI", "40000", "--dry-run"}, 3},
      {{"set", "planet", "2", "XX", "1", "--dry-run"}, 2},
      {{"set", "ship", "1", "FU", "5", "--dry-run"}, 5},
      {{"set", "planet", "5", "MI", "5", "--dry-run"}, 1},  // past the end of the file
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Typed(c.arguments));
    const CommandRun run = Run(c.arguments);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.out, "");
    ExpectNothingWritten();
  }
}

namespace fs = std::filesystem;

// Whether the program (not a copy of this one forked to start it) holds the file open.
bool OpenElsewhere(const fs::path& file) {
  const fs::path wanted = fs::canonical(file);
  const fs::path program = fs::canonical(TARNWICK_BINARY);
  std::error_code error;
  for (const fs::directory_entry& process : fs::directory_iterator("/proc", error)) {
    const std::string pid = process.path().filename();
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    if (fs::read_symlink(process.path() / "exe", error) != program) continue;
    for (const fs::directory_entry& fd : fs::directory_iterator(process.path() / "fd", error)) {
      if (fs::read_symlink(fd.path(), error) == wanted) return true;
    }
  }
  return false;
}

// The command run while this process holds the journal's lock: once the command holds the
// journal open (its game files are open by then, and it waits for the lock), meanwhile runs,
// then the lock is let go.
CommandRun RunWhileLocked(const testing::GameDir& dir, const std::vector<std::string>& words,
                          const std::function<void()>& meanwhile) {
  const fs::path journal = dir.Path() / "tarnwick.log";
  const int fd = open(journal.c_str(), O_RDWR | O_CLOEXEC);
  EXPECT_GE(fd, 0);
  EXPECT_EQ(flock(fd, LOCK_EX), 0);
  std::future<CommandRun> run = std::async(
      std::launch::async, [&] { return testing::RunCommand(TARNWICK_BINARY, words, dir.Path()); });
  // The command waits 10 seconds for the lock; it is let go well before.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  bool waiting = false;
  while (!(waiting = OpenElsewhere(journal)) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(waiting) << "the command never opened the journal";
  meanwhile();
  flock(fd, LOCK_UN);
  close(fd);
  return run.get();
}

// Each check of the real run fails the dry run the same way: the same status and message,
// and nothing written by either.
TEST_F(DryRunTest, FailsWhereTheRealRunFailsWithItsStatusAndMessage) {
  struct Case {
    const char* name;
    std::vector<std::string> words;
    std::function<void()> prepare;  // before each run
    std::function<CommandRun(const std::vector<std::string>&)> run;
    const char* err;
  };
  const auto plain = [&](const std::vector<std::string>& words) { return Run(words); };
  const Bytes planets = dir_.Read("pdata.hst");
  const Bytes journal = dir_.Read("tarnwick.log");
  // Change 2 undoes change 1, and its bytes never reached pdata.hst.
  ASSERT_EQ(Run({"undo"}).status, 0);
  const Bytes behind_an_undo = dir_.Read("tarnwick.log");
  dir_.Write("pdata.hst", planets);
  dir_.Write("tarnwick.log", journal);
  // A ship to delete: a change that decides under the lock what it writes.
  Bytes ships = testing::HostFileBytes(2, 107);
  PutLittleEndian(ships, RecordStart(1, 107) + 2, 1, 2);
  dir_.Write("ship.hst", ships);
  Bytes short_planets = planets;
  short_planets.resize(short_planets.size() - 10);
  const fs::path path = dir_.Path();
  const Case cases[] = {
      {"a directory named as the journal",
       {"set", "planet", "2", "MI", "11"},
       [&] {
         fs::remove(path / "tarnwick.log");
         fs::create_directory(path / "tarnwick.log");
       },
       plain,
       "Runtime error 021 at open tarnwick.log.\n"},
      {"an unfinished undo",
       {"set", "planet", "2", "MI", "11"},
       [&] { dir_.Write("tarnwick.log", behind_an_undo); },
       plain,
       "Runtime error 022 at read tarnwick.log line 5 (change 2, an undo, has not reached the "
       "game files: tarnwick undo finishes it).\n"},
      {"a directory named as the journal, for a change that decides",
       {"delete", "ship", "1"},
       [&] {
         fs::remove(path / "tarnwick.log");
         fs::create_directory(path / "tarnwick.log");
       },
       plain,
       "Runtime error 021 at open tarnwick.log.\n"},
      {"an unfinished undo, for a change that decides",
       {"delete", "ship", "1"},
       [&] { dir_.Write("tarnwick.log", behind_an_undo); },
       plain,
       "Runtime error 022 at read tarnwick.log line 5 (change 2, an undo, has not reached the "
       "game files: tarnwick undo finishes it).\n"},
      {"a record cut short",
       {"set", "planet", "4", "MI", "11"},
       [&] { dir_.Write("pdata.hst", short_planets); },
       plain,
       "Runtime error 100 at read pdata.hst byte 332.\n"},
      {"a file replaced while the lock is waited for",
       {"set", "planet", "2", "MI", "11"},
       [] {},
       [&](const std::vector<std::string>& words) {
         return RunWhileLocked(dir_, words, [&] {
           fs::copy_file(path / "pdata.hst", path / "copy");
           fs::rename(path / "copy", path / "pdata.hst");
         });
       },
       "Runtime error 116 at write pdata.hst (replaced since it was opened).\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool dry : {false, true}) {
      SCOPED_TRACE(dry ? "dry run" : "real run");
      std::vector<std::string> words = c.words;
      if (dry) words.push_back("--dry-run");
      fs::remove_all(path / "tarnwick.log");
      dir_.Write("pdata.hst", planets);
      dir_.Write("tarnwick.log", journal);
      c.prepare();
      const std::map<std::string, Bytes> before = testing::FilesIn(path);
      const CommandRun run = c.run(words);
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err, c.err);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(testing::FilesIn(path), before);
    }
  }
}

// An undo rehearsed: the lines the undo would write, under the same checks, refused as the
// undo is, and nothing written either way.
TEST_F(DryRunTest, AnUndoRehearsedShowsWhatItWouldWriteAndIsRefusedAsTheUndo) {
  const CommandRun dry = Run({"undo", "--dry-run"});
  EXPECT_EQ(dry.status, 0) << dry.err;
  EXPECT_EQ(dry.out, "planet\t1\tMI\t1\t0\n1 field would change\n");
  EXPECT_EQ(dry.err, "");
  ExpectNothingWritten();

  const fs::path path = dir_.Path();
  Bytes changed_outside = planets_;
  PutLittleEndian(changed_outside, RecordStart(4, kPlanet) + 7, 9, 2);
  const struct {
    const char* name;
    std::vector<std::string> words;
    Bytes planets;
    int status;
    std::string err;
  } refusals[] = {
      {"no such change", {"undo", "7"}, planets_, 4, "tarnwick: Change 7 is not in the journal.\n"},
      {"a file changed outside",
       {"undo"},
       changed_outside,
       4,
       "tarnwick: pdata.hst was changed outside this program since change 1; nothing was undone "
       "(undo --force takes the change back all the same).\n"},
  };
  for (const auto& c : refusals) {
    SCOPED_TRACE(c.name);
    for (const bool rehearsed : {false, true}) {
      SCOPED_TRACE(rehearsed ? "dry run" : "real run");
      std::vector<std::string> words = c.words;
      if (rehearsed) words.push_back("--dry-run");
      dir_.Write("pdata.hst", c.planets);
      const std::map<std::string, Bytes> before = testing::FilesIn(path);
      const CommandRun run = Run(words);
      EXPECT_EQ(run.status, c.status);
      EXPECT_EQ(run.err, c.err);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(testing::FilesIn(path), before);
    }
  }
  // Forced, the rehearsal passes the file changed outside, and still writes nothing.
  dir_.Write("pdata.hst", changed_outside);
  const CommandRun forced = Run({"undo", "--force", "--dry-run"});
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_EQ(forced.out, "planet\t1\tMI\t1\t0\n1 field would change\n");
  EXPECT_EQ(dir_.Read("pdata.hst"), changed_outside);
  EXPECT_EQ(dir_.Read("tarnwick.log"), journal_);
}

// An undo journaled but not in the game files: the rehearsal shows what finishing it writes.
TEST_F(DryRunTest, AnUndoThatDidNotReachTheFilesIsRehearsedAsItsFinish) {
  ASSERT_EQ(Run({"undo"}).status, 0);
  const Bytes behind_an_undo = dir_.Read("tarnwick.log");
  dir_.Write("pdata.hst", planets_);  // change 2's bytes never reached the file
  const CommandRun dry = Run({"undo", "--dry-run"});
  EXPECT_EQ(dry.status, 0) << dry.err;
  EXPECT_EQ(dry.out, "planet\t1\tMI\t1\t0\n1 field would change\n");
  EXPECT_EQ(dir_.Read("pdata.hst"), planets_);
  EXPECT_EQ(dir_.Read("tarnwick.log"), behind_an_undo);
  EXPECT_EQ(Run({"undo"}).status, 0);
  EXPECT_NE(dir_.Read("pdata.hst"), planets_) << "the undo itself finishes it";
}

}  // namespace
}  // namespace tarnwick
