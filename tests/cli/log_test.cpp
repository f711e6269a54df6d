// The journal's history as log tells it: newest first, what each change did, and what became
// of it; a journal that changes under it is read again, each change told once.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "command_run.h"
#include "command_test.h"
#include "control_free.h"
#include "game_dir.h"
#include "host_records.h"
#include "journal/journal_text.h"
#include "json_value.h"
#include "listing_output.h"
#include "long_game/journaled_game.h"
#include "race_lists.h"
#include "text_parts.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::CommandRun;

// Each test runs set and undo in a directory of its own, then reads back the journal they wrote
// through log, as tab-separated text or as JSON lines. The fixture supplies a small planet file
// and a race list whose starting values are known, so the old and new values in the expected
// output can be exact. Two tests alter the journal's bytes between the commands, and the last cuts
// off the reader of log's output.
constexpr int kPlanet = 85;

class LogTest : public testing::CommandTest {
 protected:
  void SetUp() override {
    // Four records, so a change of all planets has four fields, one more than a text summary names
    // before it ends in "...".
    dir_.Write("pdata.hst", testing::HostFileBytes(4, kPlanet));
    // Slot n holds n, so the old value of slot 20 is 20.
    dir_.Write("truehull.dat", testing::RaceListFile([](int, int slot) { return slot; }));
  }
  // The columns of each line but the time and the login, which vary.
  static std::vector<std::string> Lines(const std::string& out) {
    std::vector<std::string> lines = testing::Split(out, '\n');
    for (std::string& line : lines) {
      // The three finds give the first and third tabs; cutting between them turns "4, time, login,
      // summary, fate" into "4, summary, fate". The field rows under a change shown whole begin
      // with pdata.hst and have no time or login, so the test for 'p' keeps their record and code
      // columns.
      const std::size_t time = line.find('\t');
      const std::size_t after_login = line.find('\t', line.find('\t', time + 1) + 1);
      if (time != std::string::npos && after_login != std::string::npos && line[0] != 'p') {
        line = line.substr(0, time) + line.substr(after_login);
      }
    }
    return lines;
  }
  // Leaves changes 1 to 4, whose numbers the tests rely on: a single field, a field in every
  // planet, a slot of the other file, and the undo of change 1. That undo is accepted with changes
  // 2 and 3 in between because neither touches the mines of planet 2.
  void MakeChanges() {
    ASSERT_EQ(Run({"set", "planet", "2", "MI", "45"}).status, 0);
    ASSERT_EQ(Run({"set", "planet", "all", "PT", "30"}).status, 0);
    ASSERT_EQ(Run({"set", "racelist", "B", "20", "7"}).status, 0);
    ASSERT_EQ(Run({"undo", "1"}).status, 0);
  }
};

TEST_F(LogTest, TellsEachChangeNewestFirstWithWhatBecameOfIt) {
  MakeChanges();
  const CommandRun log = Run({"log"});
  EXPECT_EQ(log.status, 0) << log.err;
  EXPECT_EQ(log.err, "");
  // The last column is empty for changes 2 and 3, which still stand and are not undos. Change 4
  // shows the values of change 1 swapped.
  EXPECT_EQ(Lines(log.out), (std::vector<std::string>{
                                "4\tpdata.hst 2 MI 45 -> 0\tundo of 1",
                                "3\ttruehull.dat 11 20 20 -> 7\t",
                                "2\t4 fields: pdata.hst 1 PT 100 -> 30; pdata.hst 2 PT 100 -> 30; "
                                "pdata.hst 3 PT 100 -> 30; ...\t",
                                "1\tpdata.hst 2 MI 0 -> 45\ttaken back by 4",
                            }));
  EXPECT_EQ(Lines(Run({"log", "-n", "2"}).out).size(), 2u);
  EXPECT_EQ(Lines(Run({"log", "--max-count=1"}).out).front(),
            "4\tpdata.hst 2 MI 45 -> 0\tundo of 1");
}

TEST_F(LogTest, ShowsOneChangeWhole) {
  MakeChanges();
  const CommandRun log = Run({"log", "2"});
  EXPECT_EQ(log.status, 0) << log.err;
  EXPECT_EQ(Lines(log.out), (std::vector<std::string>{
                                "2\t4 fields: pdata.hst 1 PT 100 -> 30; pdata.hst 2 PT 100 -> 30; "
                                "pdata.hst 3 PT 100 -> 30; ...\t",
                                "pdata.hst\t1\tPT\tPlanet Temp\t100\t30",
                                "pdata.hst\t2\tPT\tPlanet Temp\t100\t30",
                                "pdata.hst\t3\tPT\tPlanet Temp\t100\t30",
                                "pdata.hst\t4\tPT\tPlanet Temp\t100\t30",
                            }));
  const CommandRun missing = Run({"log", "5"});
  EXPECT_EQ(missing.status, 4);
  EXPECT_EQ(missing.err, "tarnwick: Change 5 is not in the journal.\n");
  for (const auto& [arguments, message] :
       std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{"log", "0"}, "a change number must be 1 or more, not '0'"},
           {{"log", "-n", "0"}, "a count must be 1 or more, not '0'"},
           {{"log", "--max-count=4294967296"}, "a count must be 1 or more, not '4294967296'"},
       }) {
    SCOPED_TRACE(testing::Typed(arguments));
    const CommandRun refused = Run(arguments);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err.substr(0, refused.err.find('\n')), "tarnwick: " + message);
  }
}

TEST_F(LogTest, GivesJsonLinesWithTheirKeys) {
  MakeChanges();
  const CommandRun log = Run({"log", "--json"});
  ASSERT_EQ(log.status, 0) << log.err;
  const std::vector<testing::JsonValue> changes = testing::ParseJsonLines(log.out);
  ASSERT_EQ(changes.size(), 4u);
  EXPECT_EQ(changes[0]["number"].Number(), 4);
  EXPECT_EQ(changes[0]["undo_of"].Number(), 1);
  EXPECT_TRUE(changes[0]["taken_back_by"].IsNull());
  EXPECT_EQ(changes[3]["taken_back_by"].Number(), 4);
  EXPECT_TRUE(changes[3]["undo_of"].IsNull());
  EXPECT_EQ(changes[1]["field_count"].Number(), 1);
  const testing::JsonValue& slot = changes[1]["fields"].Array()[0];
  EXPECT_EQ(slot["file"].Text(), "truehull.dat");
  EXPECT_EQ(slot["record"].Number(), 11);
  EXPECT_EQ(slot["code"].Text(), "20");
  // Numbers as show --json gives them: a temperature as the screen shows it, not its bytes.
  EXPECT_EQ(slot["old_value"].Number(), 20);
  EXPECT_EQ(slot["new_value"].Number(), 7);
  const testing::JsonValue& temperature = changes[2]["fields"].Array()[0];
  EXPECT_EQ(temperature["old_value"].Number(), 100);
  EXPECT_EQ(temperature["new_value"].Number(), 30);
  EXPECT_EQ(changes[0]["fields"].Array()[0]["new_value"].Number(), 0);
  EXPECT_EQ(changes[2]["fields"].Array().size(), 4u) << "JSON gives every field";
  EXPECT_FALSE(changes[0]["time"].Text().empty());

  // A text stays a text, a friendly code of digits too.
  ASSERT_EQ(Run({"set", "planet", "1", "FL", "063"}).status, 0);
  const testing::JsonValue texts =
      testing::ParseJsonLines(Run({"log", "-n", "1", "--json"}).out)[0];
  for (const testing::JsonValue& field : texts["fields"].Array()) {
    SCOPED_TRACE(field["code"].Text());
    EXPECT_TRUE(std::holds_alternative<std::string>(field["new_value"].value));
    EXPECT_TRUE(std::holds_alternative<std::string>(field["old_value"].value));
  }
  EXPECT_EQ(texts["fields"].Array()[0]["new_value"].Text(), "063");
}

TEST_F(LogTest, ATornTailIsReportedAndAnEmptyJournalGivesNothing) {
  EXPECT_EQ(Out({"log"}), "");
  ASSERT_EQ(Run({"set", "planet", "2", "MI", "45"}).status, 0);
  Bytes journal = dir_.Read("tarnwick.log");
  // A field line of change 2 that stops in its fifth column, with no newline and no commit after
  // it. Change 1 must still be listed and the status stay 0, with the tear told only on the error
  // stream.
  const std::string torn = "field\t2\tpdata.hst\t3\tMI\tMInes";
  journal.insert(journal.end(), torn.begin(), torn.end());
  dir_.Write("tarnwick.log", journal);
  const CommandRun log = Run({"log"});
  EXPECT_EQ(log.status, 0);
  EXPECT_EQ(Lines(log.out), (std::vector<std::string>{"1\tpdata.hst 2 MI 0 -> 45\t"}));
  EXPECT_NE(log.err.find("cut short by a crash"), std::string::npos) << log.err;
}

// A writer holds the journal's lock from before it appends its change until the change is in
// the game files: a last change short of its files meanwhile is being written, not cut short,
// and a change in its files is written whatever holds the lock (a writer of the next one).
TEST_F(LogTest, TellsALastChangeShortOfItsFilesAsBeingWrittenWhileAWriterHoldsTheLock) {
  const Bytes before = dir_.Read("pdata.hst");
  ASSERT_EQ(Run({"set", "planet", "2", "MI", "45"}).status, 0);
  const Bytes after = dir_.Read("pdata.hst");
  const Bytes one_change = dir_.Read("tarnwick.log");
  ASSERT_EQ(Run({"undo"}).status, 0);
  const Bytes with_undo = dir_.Read("tarnwick.log");
  struct Case {
    const char* name;
    const Bytes& journal;
    const Bytes& planets;
    bool locked;
    std::vector<std::string> notes;  // of each change, newest first
    const char* state;               // the newest's
  };
  const std::vector<Case> cases = {
      {"in its files", one_change, after, false, {""}, "written"},
      {"in its files, the lock held", one_change, after, true, {""}, "written"},
      {"short of its files",
       one_change,
       before,
       false,
       {"not all in the game files: cut short"},
       "cut short"},
      {"short of its files, the lock held",
       one_change,
       before,
       true,
       {"not all in the game files yet: being written"},
       "being written"},
      {"an undo short of its files",
       with_undo,
       after,
       false,
       {"undo of 1, not all in the game files: cut short",
        "taken back by 2, which has not reached the game files"},
       "cut short"},
      {"an undo short of its files, the lock held",
       with_undo,
       after,
       true,
       {"undo of 1, not all in the game files yet: being written",
        "taken back by 2, which is being written"},
       "being written"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir_.Write("tarnwick.log", c.journal);
    dir_.Write("pdata.hst", c.planets);
    const int held = open((dir_.Path() / "tarnwick.log").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    if (c.locked) {
      ASSERT_EQ(flock(held, LOCK_EX), 0);
    }
    const CommandRun text = Run({"log"});
    const CommandRun json = Run({"log", "-n", "1", "--json"});
    close(held);
    EXPECT_EQ(text.err, "");
    std::vector<std::string> notes;
    for (const std::string& line : Lines(text.out)) {
      if (!line.empty()) notes.push_back(line.substr(line.rfind('\t') + 1));
    }
    EXPECT_EQ(notes, c.notes);
    ASSERT_EQ(json.status, 0) << json.err;
    const testing::JsonValue newest = testing::ParseJsonLines(json.out).front();
    EXPECT_EQ(newest["state"].Text(), c.state);
    EXPECT_EQ(std::get<bool>(newest["in_files"].value), std::string(c.state) != "cut short");
  }
}

// A journal edited by hand may hold any byte; none reaches the terminal raw.
TEST_F(LogTest, AHandEditedValueShowsAsGlyphs) {
  ASSERT_EQ(Run({"set", "planet", "2", "MI", "45"}).status, 0);
  std::string text = testing::TextOf(dir_.Read("tarnwick.log"));
  const std::size_t value = text.find("\t45\n");
  ASSERT_NE(value, std::string::npos);
  // Only the two digits go; the tab before and the newline after stay, so the line keeps its
  // columns and just the value is odd.
  text.replace(value + 1, 2, "\x9b\x1b[2J");
  dir_.Write("tarnwick.log", Bytes(text.begin(), text.end()));
  const CommandRun log = Run({"log"});
  EXPECT_EQ(log.status, 0) << log.err;
  EXPECT_TRUE(testing::FreeOfControls(log.out, true)) << log.out;
  EXPECT_NE(log.out.find("\u00a2\u2190[2J"), std::string::npos) << log.out;
}

TEST_F(LogTest, AReaderThatStopsEarlyEndsItQuietly) {
  for (int mines = 1; mines <= 3; ++mines) {
    ASSERT_EQ(Run({"set", "planet", "2", "MI", std::to_string(mines)}).status, 0);
  }
  // Unlike show, which the lost output tests expect to fail with status 1 on such a pipe, log ends
  // with status 0 and no message.
  const CommandRun log = testing::RunCommand(
      TARNWICK_BINARY, {"log"}, dir_.Path(),
      testing::RunOptions{.lost_output = testing::LostOutput::kPipeClosedEarly});
  EXPECT_EQ(log.status, 0);
  EXPECT_EQ(log.err, "");
}

// log holds no lock: a set that cuts a torn tail off and appends its change while log reads
// the journal's end makes log read it again from its new end, never fail, and tell each
// change once.
TEST_F(LogTest, AJournalCutAndAppendedUnderItIsReadAgain) {
  constexpr int kRounds = 200;
  // A long change cut short, its last line torn: long, so that log is often still reading it
  // when the set cuts it off.
  std::string torn;
  for (int line = 0; line < 4000; ++line) torn += "field\t2\tpdata.hst\t3\tMI\tMInes\n";
  torn += "field\t2\tpdata.hst\t3\tMI\tMInes";
  ASSERT_EQ(Run({"set", "planet", "2", "MI", "1"}).status, 0);
  int failed = 0;
  std::string first_failure;
  for (int round = 0; round < kRounds; ++round) {
    Bytes journal = dir_.Read("tarnwick.log");
    journal.insert(journal.end(), torn.begin(), torn.end());
    dir_.Write("tarnwick.log", journal);
    CommandRun set;
    CommandRun logs[2];
    {
      const std::jthread setting([&] {
        set = Run({"set", "planet", "2", "MI", std::to_string(round + 2)});
      });
      const std::jthread first([&] { logs[0] = Run({"log"}); });
      const std::jthread second([&] { logs[1] = Run({"log"}); });
    }
    ASSERT_EQ(set.status, 0) << set.err;
    for (const CommandRun& log : logs) {
      if (log.status != 0) {
        if (failed++ == 0) first_failure = log.err;
        continue;
      }
      // Newest first, from before the set or after it, down to 1, none twice.
      const std::vector<std::string> lines = Lines(log.out);
      ASSERT_FALSE(lines.empty()) << log.err;
      const int newest = std::stoi(lines.front());
      EXPECT_TRUE(newest == round + 1 || newest == round + 2) << log.out;
      for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(std::stoi(lines[i]), newest - static_cast<int>(i)) << log.out;
      }
      EXPECT_EQ(lines.size(), static_cast<std::size_t>(newest));
    }
  }
  EXPECT_EQ(failed, 0) << "of " << 2 * kRounds << " logs; the first said: " << first_failure;
}

// A journal that changes under log once it has printed a part is read again from its new end,
// and what was told is not told again.
TEST_F(LogTest, AJournalChangedUnderItAfterAPartIsPrintedIsToldOnWithNoChangeTwice) {
  constexpr int kChanges = 4000;
  const long_game::JournaledGame game =
      long_game::PlayTurns(testing::HostFileBytes(500, kPlanet), 1, kChanges, 0);
  dir_.Write("pdata.hst", game.planets);
  dir_.Write("tarnwick.log", Bytes(game.journal.begin(), game.journal.end()));
  FILE* log = popen((std::string(TARNWICK_BINARY) + " log 2>log-errors").c_str(), "r");
  ASSERT_NE(log, nullptr);
  // Its first byte read, log is held writing its first part, more than the pipe holds: it has
  // read the journal no further back than the changes of that part.
  char first = 0;
  ASSERT_EQ(read(fileno(log), &first, 1), 1);
  // Meanwhile a journal with one more change is put in its place, and then change 1 of the
  // journal log holds is made malformed in place, one byte overwritten: whether log reads that
  // line before or after, it must tell every change once. (The journal it holds keeps a
  // second name, so that it can be written after it has left its own.)
  std::filesystem::create_hard_link(dir_.Path() / "tarnwick.log", dir_.Path() / "held.log");
  // Change 4000's lines again, as change 4001.
  std::string more = game.journal.substr(game.journal.rfind("field\t4000\t"));
  more.replace(more.find("\t4000\t"), 6, "\t4001\t");
  more.replace(more.find("\t4000\t"), 6, "\t4001\t");
  more.insert(0, game.journal);
  dir_.Write("replacement", Bytes(more.begin(), more.end()));
  std::filesystem::rename(dir_.Path() / "replacement", dir_.Path() / "tarnwick.log");
  {
    std::fstream held(dir_.Path() / "held.log", std::ios::in | std::ios::out | std::ios::binary);
    held.seekp(static_cast<std::streamoff>(kJournalHeader.size()));
    held.put('x');
  }

  std::string out(1, first);
  char piece[4096];
  for (std::size_t got; (got = fread(piece, 1, sizeof piece, log)) > 0;) out.append(piece, got);
  const int status = pclose(log);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << testing::TextOf(dir_.Read("log-errors"));
  EXPECT_EQ(testing::TextOf(dir_.Read("log-errors")), "");
  const std::vector<std::string> lines = Lines(out);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kChanges));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    ASSERT_EQ(std::stoi(lines[i]), kChanges - static_cast<int>(i)) << lines[i];
  }
}

}  // namespace
}  // namespace tarnwick
