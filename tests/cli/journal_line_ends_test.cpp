// A journal that an editor saved with other line ends than it was written with: its final line
// feed dropped, or every line end turned into CR LF or CR.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "command_run.h"
#include "command_test.h"
#include "host_records.h"
#include "journal_contents.h"
#include "json_value.h"
#include "listing_output.h"
#include "text_parts.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::CommandRun;
using testing::TextOf;

constexpr int kPlanet = 85;

class JournalLineEnds : public testing::CommandTest {
 protected:
  void SetUp() override {
    dir_.Write("pdata.hst", testing::HostFileBytes(4, kPlanet));
    before_ = dir_.Read("pdata.hst");
    ASSERT_EQ(Out({"set", "planet", "2", "SU", "45"}), "1\n");
    journal_ = TextOf(dir_.Read("tarnwick.log"));
  }
  void WriteJournal(const std::string& text) const {
    dir_.Write("tarnwick.log", Bytes(text.begin(), text.end()));
  }
  std::string Journal() const { return TextOf(dir_.Read("tarnwick.log")); }
  // The journal as an editor that drops the final line feed saves it.
  void DropTheFinalLineFeed() const { WriteJournal(journal_.substr(0, journal_.size() - 1)); }

  Bytes before_;         // the planets before change 1
  std::string journal_;  // holding change 1
};

// The last commit line is whole but for its line feed, and its file is as it records: the
// change is kept, told as written, and the next change puts the line feed back before its own
// lines; undo takes both back byte for byte.
TEST_F(JournalLineEnds, AJournalWhoseFinalLineFeedWasDroppedKeepsItsLastChange) {
  DropTheFinalLineFeed();
  const std::string log = Out({"log"});
  EXPECT_EQ(log.substr(0, 2), "1\t");
  EXPECT_EQ(log.substr(log.rfind('\t')), "\t\n") << "no note: the change is in the files";
  const testing::JsonValue told = testing::ParseJsonLines(Out({"log", "--json"})).front();
  EXPECT_EQ(told["state"].Text(), "written");
  EXPECT_TRUE(std::get<bool>(told["in_files"].value));
  EXPECT_EQ(Journal(), journal_.substr(0, journal_.size() - 1)) << "log only reads";

  EXPECT_EQ(Out({"set", "planet", "3", "SU", "7"}), "2\n");
  const std::string two_changes = Journal();
  EXPECT_EQ(two_changes.substr(0, journal_.size()), journal_);
  EXPECT_EQ(ParseJournal(two_changes, "tarnwick.log").changes.size(), 2u);

  EXPECT_EQ(Out({"undo"}), "3\n");
  EXPECT_EQ(Out({"undo"}), "4\n");
  EXPECT_EQ(dir_.Read("pdata.hst"), before_);
  const JournalContents undone = ParseJournal(Journal(), "tarnwick.log");
  ASSERT_EQ(undone.changes.size(), 4u);
  EXPECT_EQ(undone.changes[3].undo_of, 1u);
  EXPECT_FALSE(undone.torn);
}

TEST_F(JournalLineEnds, AnUndoTakesBackTheChangeWhoseLineFeedWasDropped) {
  DropTheFinalLineFeed();
  EXPECT_EQ(Out({"undo"}), "2\n");
  EXPECT_EQ(dir_.Read("pdata.hst"), before_);
  const std::string journal = Journal();
  EXPECT_EQ(journal.substr(0, journal_.size()), journal_);
  EXPECT_EQ(ParseJournal(journal, "tarnwick.log").changes.size(), 2u);
}

// Every mode that reads the journal refuses it, saying what is wrong with it, and nothing is
// written.
TEST_F(JournalLineEnds, AJournalWhoseLinesEndInCrLfOrCrIsRefusedSayingSo) {
  ASSERT_EQ(Out({"set", "planet", "3", "SU", "7"}), "2\n");
  const std::string journal = Journal();
  const Bytes planets = dir_.Read("pdata.hst");
  const auto line_ends = [&](const std::string& line_end) {
    std::string edited = journal;
    for (std::size_t feed = edited.find('\n'); feed != std::string::npos;
         feed = edited.find('\n', feed + line_end.size())) {
      edited.replace(feed, 1, line_end);
    }
    return edited;
  };
  struct Case {
    const char* line_ends;
    std::string edited;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"CR LF", line_ends("\r\n"),
       "Runtime error 022 at read tarnwick.log line 5 (the journal's lines end in CR LF, "
       "where it takes LF alone).\n"},
      {"CR", line_ends("\r"),
       "Runtime error 022 at read tarnwick.log line 1 (the journal's lines end in CR, "
       "where it takes LF alone).\n"},
      // Never a crash's torn tail, which holds only what the program writes: no CR.
      {"CR at the last line alone", journal.substr(0, journal.size() - 1) + "\r",
       "Runtime error 022 at read tarnwick.log line 5 (the journal's lines end in CR, "
       "where it takes LF alone).\n"},
  };
  for (const Case& c : cases) {
    const std::string& edited = c.edited;
    WriteJournal(edited);
    for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
             {"set", "planet", "4", "SU", "9"}, {"undo"}, {"log"}}) {
      SCOPED_TRACE(testing::Typed(words) + "with line ends " + c.line_ends);
      const CommandRun run = Run(words);
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err, c.message);
      EXPECT_EQ(Journal(), edited);
      EXPECT_EQ(dir_.Read("pdata.hst"), planets);
    }
  }
}

}  // namespace
}  // namespace tarnwick
