// A game file replaced, or renamed away, by another program while a change is being made
// (the change held at one of its calls while the test does it): the change is never told as
// made where the file at the name lacks it, and the journal claims no more than that file
// holds, so the next undo goes on from there.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "command_run.h"
#include "game_dir.h"
#include "journal_lines.h"
#include "small_game.h"
#include "spec_records.h"
#include "stopped_command.h"
#include "text_parts.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::CommandRun;
using testing::GameDir;

const std::vector<std::string> kOneField = {"set", "ship", "1", "FU", "77"};
// Ships 1 and 3: records apart, written with a call each.
const std::vector<std::string> kTwoRecordsApart = {"set", "ship", "1,3", "FU", "77"};

const std::string kReplaced =
    "Runtime error 116 at write ship.hst (replaced since it was opened).\n";
const std::string kRenamed =
    "Runtime error 116 at write ship.hst (removed or renamed since it was opened).\n";

// What a file holds after the case: the bytes from before the change, or some of its own.
enum class Holds { kBefore, kChange };

struct ReplacedCase {
  std::string name;
  std::vector<std::string> change;
  std::string call;  // the change is held just after its first such call on the file
  std::string file;
  // What the other program does meanwhile; ship.old is a copy of ship.hst made before.
  std::function<void(const fs::path& dir)> replace;
  int status;
  std::string err;
  int commits;    // in the journal after it: 1 where the change is not there
  Holds at_name;  // ship.hst
  Holds written;  // the file the change opened, which ship.held links to
};
void PrintTo(const ReplacedCase& c, std::ostream* out) {
  *out << c.name;
}

void OlderCopyOver(const fs::path& dir) {
  fs::rename(dir / "ship.old", dir / "ship.hst");
}
void CopyNowOver(const fs::path& dir) {
  fs::copy_file(dir / "ship.hst", dir / "ship.new");
  fs::rename(dir / "ship.new", dir / "ship.hst");
}
void RenamedAway(const fs::path& dir) {
  fs::rename(dir / "ship.hst", dir / "ship.away");
}

const ReplacedCase kCases[] = {
    {"AnOlderCopyRenamedOverItWhileTheJournalIsFlushed", kOneField, "fdatasync", "tarnwick.log",
     OlderCopyOver, 1, kReplaced, 1, Holds::kBefore, Holds::kBefore},
    {"RenamedAwayWhileTheJournalIsFlushed", kOneField, "fdatasync", "tarnwick.log", RenamedAway, 1,
     kRenamed, 1, Holds::kBefore, Holds::kBefore},
    // Written into the file opened, which then gets its bytes back.
    {"AnOlderCopyRenamedOverItWhileTheFileIsFlushed", kOneField, "fdatasync", "ship.hst",
     OlderCopyOver, 1, kReplaced, 1, Holds::kBefore, Holds::kBefore},
    // The copy holds the change: it stands, where it is read.
    {"ACopyTakenWhileTheFileIsFlushed", kOneField, "fdatasync", "ship.hst", CopyNowOver, 0, "", 2,
     Holds::kChange, Holds::kChange},
    {"AnUndoWhoseFileIsReplacedWhileTheJournalIsFlushed",
     {"undo"},
     "fdatasync",
     "tarnwick.log",
     OlderCopyOver,
     1,
     kReplaced,
     1,
     Holds::kBefore,
     Holds::kBefore},
    // The copy holds one record of two: journaled as a crash would leave it.
    {"ACopyTakenBetweenTheWritesOfTwoRecords", kTwoRecordsApart, "pwrite64", "ship.hst",
     CopyNowOver, 1,
     "Runtime error 116 at write ship.hst (replaced since it was opened); the change "
     "could not be taken back, so change 2 stays in tarnwick.log as a crash would leave it, for "
     "tarnwick undo to take back.\n",
     2, Holds::kChange, Holds::kChange},
};

class ReplacedWhileWritten : public testing::StraceTest<::testing::TestWithParam<ReplacedCase>> {
 protected:
  CommandRun Run(const std::vector<std::string>& words) const {
    return testing::RunCommand(TARNWICK_BINARY, words, dir_.Path());
  }

  GameDir dir_;
};

TEST_P(ReplacedWhileWritten, IsNeverToldAsMadeWhereTheNameLacksItAndLeavesTheJournalTrue) {
  const ReplacedCase& c = GetParam();
  testing::WriteSmallGame(dir_, 3, 3, 3);
  dir_.Write("hullspec.dat", testing::HullSpecRecords({{0, 0, 0, 10, 50, 100, 1}}));
  const Bytes no_ship = dir_.Read("ship.hst");
  ASSERT_EQ(Run({"new", "ship", "--owner", "1", "--hull", "1", "--x", "1", "--y", "1"}).status, 0);
  const Bytes before = dir_.Read("ship.hst");
  const fs::path dir = dir_.Path();
  fs::copy_file(dir / "ship.hst", dir / "ship.old");
  fs::create_hard_link(dir / "ship.hst", dir / "ship.held");

  testing::StoppedCommand change(*strace_, TARNWICK_BINARY, dir, c.call, 1, c.change,
                                 {"-P", (fs::canonical(dir) / c.file).string()});
  ASSERT_TRUE(change.Stopped()) << "never came to " << c.call << " of " << c.file;
  c.replace(dir);
  const CommandRun run = change.Finish();

  EXPECT_EQ(run.status, c.status) << run.err;
  EXPECT_EQ(run.err, c.err);
  EXPECT_EQ(run.out, c.status == 0 ? "2\n" : "");
  int commits = 0;
  EXPECT_TRUE(testing::WholeJournal(testing::TextOf(dir_.Read("tarnwick.log")), commits));
  EXPECT_EQ(commits, c.commits);
  const auto holds = [&](const std::string& name, Holds expected) {
    const Bytes bytes = dir_.Read(name);
    if (expected == Holds::kBefore) {
      EXPECT_EQ(bytes, before) << name << " holds no byte of the change";
    } else {
      EXPECT_NE(bytes, before) << name << " holds the change";
    }
  };
  if (dir_.Exists("ship.hst")) holds("ship.hst", c.at_name);
  holds("ship.held", c.written);
  if (!dir_.Exists("ship.hst")) return;
  // The journal's last change is what the file at the name holds of it, whole or in part:
  // undo takes that back, or the change before where the journal holds none of this one.
  const CommandRun undone = Run({"undo"});
  EXPECT_EQ(undone.status, 0) << undone.err;
  EXPECT_EQ(dir_.Read("ship.hst"), c.commits == 2 ? before : no_ship);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplacedWhileWritten, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tarnwick
