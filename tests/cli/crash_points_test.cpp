// A change killed at each of its writes and flushes, made exact by strace's fault injection:
// afterwards the journal is readable, every field is all old or all new, and undo gives back
// the game file as it was before the change.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "command_run.h"
#include "game_dir.h"
#include "host_records.h"
#include "journal_lines.h"
#include "strace_command_test.h"
#include "text_parts.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::CommandRun;
using testing::GameDir;
using testing::RecordStart;
using testing::TextOf;

constexpr int kPlanet = 85;
constexpr int kKilled = 128 + 9;
// Every call by which a change reaches the disk. strace counts each call on its own, so the
// program is killed as it makes the Nth call of one of them, for every N the change reaches.
const std::vector<std::string> kCalls = {"write", "pwrite64", "fdatasync", "fsync"};
constexpr int kMostCalls = 20;  // far more than a change makes; a bound, never reached

const std::size_t kMines = RecordStart(7, kPlanet) + 7;
const std::size_t kDefence = RecordStart(7, kPlanet) + 11;
const std::vector<std::string> kChange = {"set", "planet", "7", "MI", "42", "DE", "7"};

bool Holds(const Bytes& file, std::size_t position, const Bytes& bytes) {
  return std::equal(bytes.begin(), bytes.end(),
                    file.begin() + static_cast<std::ptrdiff_t>(position));
}

struct JournalCase {
  const char* name;
  bool earlier_change;  // a journal holding a change before the one killed
};
void PrintTo(const JournalCase& c, std::ostream* out) {
  *out << c.name;
}

class CrashPoints : public testing::StraceCommandTest<::testing::TestWithParam<JournalCase>> {
 protected:
  // A game of ten planets, each byte unlike its neighbours; with an earlier change when asked.
  void MakeGame(const GameDir& dir) const {
    Bytes planets = testing::PatternedBytes(2 + 10 * kPlanet);
    testing::PutLittleEndian(planets, kMines, 139, 2);
    testing::PutLittleEndian(planets, kDefence, 110, 2);
    dir.Write("pdata.hst", planets);
    if (GetParam().earlier_change) {
      ASSERT_EQ(Run(dir, {"set", "planet", "3", "MI", "5"}).status, 0);
    }
  }

  CommandRun RunKilledAt(const GameDir& dir, const std::string& call, int count) const {
    return RunInjected(dir, call + ":signal=KILL:when=" + std::to_string(count), kChange);
  }
};

TEST_P(CrashPoints, LeaveFieldsWholeAndAJournalThatUndoesTheChange) {
  int killed = 0;
  for (const std::string& call : kCalls) {
    for (int count = 1; count <= kMostCalls; ++count) {
      SCOPED_TRACE("killed at " + call + " " + std::to_string(count));
      const GameDir dir;
      ASSERT_NO_FATAL_FAILURE(MakeGame(dir));
      const Bytes before = dir.Read("pdata.hst");
      int commits_before = 0;
      if (GetParam().earlier_change) {
        ASSERT_TRUE(testing::WholeJournal(TextOf(dir.Read("tarnwick.log")), commits_before));
      }

      const CommandRun run = RunKilledAt(dir, call, count);
      if (run.status == 0) {
        EXPECT_EQ(run.out, GetParam().earlier_change ? "2\n" : "1\n");
        break;  // past the change's last call
      }
      ASSERT_EQ(run.status, kKilled) << run.err;
      ++killed;

      const Bytes after = dir.Read("pdata.hst");
      ASSERT_EQ(after.size(), before.size());
      Bytes outside_fields = after;
      for (const std::size_t field : {kMines, kDefence}) {
        EXPECT_TRUE(Holds(after, field, {before[field], before[field + 1]}) ||
                    Holds(after, field, {field == kMines ? std::uint8_t{42} : std::uint8_t{7}, 0}))
            << "field at byte " << field << " half old, half new";
        std::copy_n(before.begin() + static_cast<std::ptrdiff_t>(field), 2,
                    outside_fields.begin() + static_cast<std::ptrdiff_t>(field));
      }
      EXPECT_EQ(outside_fields, before) << "a byte outside the change's fields";

      int commits = 0;
      const std::string journal =
          dir.Exists("tarnwick.log") ? TextOf(dir.Read("tarnwick.log")) : "";
      ASSERT_TRUE(testing::WholeJournal(journal, commits));
      if (commits == commits_before) {
        EXPECT_EQ(after, before) << "written before the journal held the change";
      } else {
        ASSERT_EQ(commits, commits_before + 1);
        const CommandRun undo = Run(dir, {"undo"});
        EXPECT_EQ(undo.status, 0) << undo.err;
        EXPECT_EQ(dir.Read("pdata.hst"), before);
      }
      // The next change finds the journal fit to go on with.
      const CommandRun again = Run(dir, kChange);
      EXPECT_EQ(again.status, 0) << again.err;
      ASSERT_TRUE(testing::WholeJournal(TextOf(dir.Read("tarnwick.log")), commits));
    }
  }
  EXPECT_GE(killed, 5) << "the journal's write and flush, two fields and the file's flush";
}

INSTANTIATE_TEST_SUITE_P(Journals, CrashPoints,
                         ::testing::Values(JournalCase{"ANewJournal", false},
                                           JournalCase{"AJournalOfAnEarlierChange", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Power lost while the journal was written leaves a line cut short: readers pass over it with
// a warning, and the next change cuts it off before it appends.
TEST(TornJournal, IsIgnoredThenRepairedByTheNextChange) {
  const GameDir dir;
  dir.Write("pdata.hst", testing::PatternedBytes(2 + 10 * kPlanet));
  const Bytes before = dir.Read("pdata.hst");
  ASSERT_EQ(
      testing::RunCommand(TARNWICK_BINARY, {"set", "planet", "3", "MI", "5"}, dir.Path()).status,
      0);
  const std::string whole = TextOf(dir.Read("tarnwick.log"));
  const std::string torn = whole + "field\t2\tpdata.hst\t7\tMI\tMInes\t5";
  dir.Write("tarnwick.log", Bytes(torn.begin(), torn.end()));

  const CommandRun shown = testing::RunCommand(TARNWICK_BINARY, {"undo"}, dir.Path());
  EXPECT_EQ(shown.status, 0) << shown.err;
  EXPECT_NE(shown.err, "") << "a warning of the torn tail";
  EXPECT_EQ(dir.Read("pdata.hst"), before) << "change 1 taken back, the torn one passed over";

  const std::string repaired = TextOf(dir.Read("tarnwick.log"));
  EXPECT_EQ(repaired.find("field\t2\tpdata.hst\t7\tMI\tMInes\t5\n"), std::string::npos);
  int commits = 0;
  EXPECT_TRUE(testing::WholeJournal(repaired, commits));
  EXPECT_EQ(commits, 2);
  EXPECT_TRUE(repaired.starts_with(whole));
}

}  // namespace
}  // namespace tarnwick
