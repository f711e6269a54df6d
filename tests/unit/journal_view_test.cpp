// A journal read without the lock tells a failure its change under the read explains from one
// of the journal itself: cut short, grown, or another file put in its place, it is read again;
// a line malformed by hand in a journal that stayed as it was is still refused.
#include "journal/journal_view.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files/run_time_error.h"
#include "game_dir.h"
#include "journal/changes_backwards.h"
#include "journal/journal_text.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::GameDir;

const std::string kChange1 =
    "field\t1\tpdata.hst\t1\tTE\tTE =\t8\t2\t0000\t0100\t0\t1\n"
    "commit\t1\t2026-12-23T21:15:03+01:00\thost\t1\tpdata.hst\t87\t01234567\n";
const std::string kChange2 =
    "field\t2\tpdata.hst\t1\tTE\tTE =\t8\t2\t0100\t0200\t1\t2\n"
    "commit\t2\t2026-12-23T21:15:04+01:00\thost\t1\tpdata.hst\t87\t89abcdef\n";
// Longer than a block, so that change 1 is read in a block of its own, after the tail.
const std::string kLongNote = "# " + std::string(150'000, 'n') + "\n";
const std::string kJournal = std::string(kJournalHeader) + kChange1 + kLongNote + kChange2;
// Change 1's field line as a hand edit that went wrong leaves it: its length, no field.
const std::string kMalformed = [] {
  std::string text = kJournal;
  text[kJournalHeader.size()] = 'x';
  return text;
}();

void Write(const GameDir& dir, const std::string& name, const std::string& text) {
  dir.Write(name, Bytes(text.begin(), text.end()));
}

// Every change read back from the journal's end, each whole.
void ReadEveryChange(const JournalView& view) {
  ChangesBackwards changes(view.Reader(), view.Tail().committed_end);
  while (view.Reading([&] { return changes.Previous(); })) {
    view.Reading([&] { return changes.Whole(); });
  }
}

struct Meanwhile {
  const char* what;
  std::function<void(const GameDir&)> change;
  bool read_again;  // or the error stands
};

TEST(JournalView, AFailureThatTheJournalsChangeExplainsMakesItReadAgain) {
  const std::vector<Meanwhile> cases = {
      {"cut short under the read",
       [](const GameDir&) {
         ASSERT_EQ(truncate("tarnwick.log", static_cast<off_t>(kJournalHeader.size())), 0);
       },
       true},
      {"a line malformed and lines appended",
       [](const GameDir& dir) { Write(dir, "tarnwick.log", kMalformed + kChange2); }, true},
      {"a line malformed and another file put in its place",
       [](const GameDir& dir) {
         Write(dir, "tarnwick.log", kMalformed);
         Write(dir, "replacement", kJournal);
         std::filesystem::rename(dir.Path() / "replacement", dir.Path() / "tarnwick.log");
       },
       true},
      {"a line malformed, the journal's length and file kept",
       [](const GameDir& dir) { Write(dir, "tarnwick.log", kMalformed); }, false},
  };
  for (const Meanwhile& meanwhile : cases) {
    SCOPED_TRACE(meanwhile.what);
    const GameDir dir;
    Write(dir, "tarnwick.log", kJournal);
    const JournalView view;
    ASSERT_EQ(view.Tail().last->number, 2u);
    meanwhile.change(dir);
    try {
      ReadEveryChange(view);
      ADD_FAILURE() << "read with no failure";
    } catch (const JournalChanged& changed) {
      EXPECT_TRUE(meanwhile.read_again);
      EXPECT_STREQ(changed.what(), "tarnwick.log changed while it was read");
    } catch (const RunTimeError& error) {
      EXPECT_FALSE(meanwhile.read_again) << error.Report();
      EXPECT_EQ(error.Report(),
                "Runtime error 022 at read tarnwick.log line 2 (neither a field, a commit nor a "
                "comment).");
    }
  }
}

struct StandIn {
  const char* what;
  std::function<void(const GameDir&)> make;
  std::string report;
};

// What only reads the journal refuses, as a writer does, a name that leads to no plain file of
// this directory; where there is none, there is no journal.
TEST(JournalView, ALinkFifoOrDirectoryOfTheJournalsNameIsRefused) {
  const std::vector<StandIn> cases = {
      {"a FIFO", [](const GameDir&) { ASSERT_EQ(mkfifo("tarnwick.log", 0666), 0); },
       "Runtime error 022 at open tarnwick.log (not a regular file)."},
      {"a directory", [](const GameDir&) { std::filesystem::create_directory("Tarnwick.log"); },
       "Runtime error 022 at open Tarnwick.log (not a regular file)."},
      {"a link to a journal",
       [](const GameDir& dir) {
         Write(dir, "elsewhere.log", kJournal);
         std::filesystem::create_symlink("elsewhere.log", "TARNWICK.LOG");
       },
       "Runtime error 040 at open TARNWICK.LOG."},
  };
  for (const StandIn& c : cases) {
    SCOPED_TRACE(c.what);
    const GameDir dir;
    c.make(dir);
    try {
      const JournalView view;
      ADD_FAILURE() << "opened, and exists: " << view.Exists();
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.Report(), c.report);
    }
  }
  const GameDir dir;
  EXPECT_FALSE(JournalView().Exists());
}

}  // namespace
}  // namespace tarnwick
