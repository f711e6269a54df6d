// The journal's end read backwards in blocks finds what reading it whole finds: where the
// committed lines end, a torn tail and its line, and the last change.
#include "journal/journal_reader.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "game_dir.h"
#include "journal/journal_text.h"
#include "journal_contents.h"
#include "run_time_failure.h"

namespace tarnwick {
namespace {

using testing::GameDir;

const std::string kChange1 =
    "field\t1\tpdata.hst\t1\tTE\tTE =\t8\t2\t0000\t0100\t0\t1\n"
    "commit\t1\t2026-12-23T21:15:03+01:00\thost\t1\tpdata.hst\t87\t01234567\n";
const std::string kChange2 =
    "field\t2\tpdata.hst\t1\tTE\tTE =\t8\t2\t0100\t0200\t1\t2\n"
    "field\t2\tpdata.hst\t2\tTE\tTE =\t93\t2\t0100\t0200\t1\t2\n"
    "commit\t2\t2026-12-23T21:15:04+01:00\thost\t2\tpdata.hst\t87\t89abcdef\tundo-of\t1\n";
// A comment longer than a block, so lines cross the blocks the end is read in.
const std::string kLongNote = "# " + std::string(150'000, 'n') + "\n";

JournalTail TailOf(const std::string& text) {
  const GameDir dir;
  dir.Write("tarnwick.log", testing::Bytes(text.begin(), text.end()));
  const int fd = open("tarnwick.log", O_RDONLY | O_CLOEXEC);
  const JournalReader reader(fd, "tarnwick.log");
  try {
    JournalTail tail = ReadTail(reader, text.size());
    close(fd);
    return tail;
  } catch (...) {
    close(fd);
    throw;
  }
}

TEST(JournalTail, FindsWhatReadingTheWholeJournalFinds) {
  const std::string header(kJournalHeader);
  const std::vector<std::string> texts = {
      "",
      header,
      header + kChange1,
      header + kChange1 + kLongNote + kChange2,
      header + kLongNote + kChange1 + "# noted\n",
      header + kChange1 + "field\t2\tpdata.hst\t1\tT",
      header + kChange1 + kLongNote + "field\t2\tpdata.hst\t1\tTE\tTE =\t8\t2\t0100\t0200\t1\t2\n",
      header + kChange1 + "field\t2\tpdata.hst\t1\tTE\tTE =\t8\t2\t0100\t0200\t1\t2\n" + kLongNote,
      header + kChange1 + kChange2 + "commit\t3\t20",
      header + "field\t1\tpdata.hst\t1\tTE\tTE =\t8\t2\t0000\t0100\t0\t1\n",
      "# tarnwick jour",
      header + kChange1 + "# a note cut sh",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 200));
    const JournalContents whole = ParseJournal(text, "tarnwick.log");
    const JournalTail tail = TailOf(text);
    EXPECT_EQ(tail.committed_end, whole.committed_end);
    EXPECT_EQ(tail.torn, whole.torn);
    EXPECT_EQ(tail.warning, whole.warning);
    ASSERT_EQ(tail.last.has_value(), !whole.changes.empty());
    if (tail.last) {
      EXPECT_EQ(FormatChange(*tail.last), FormatChange(whole.changes.back()));
    }
    EXPECT_EQ(tail.NextNumber(), whole.changes.size() + 1);
  }
}

// Only the last change is checked whole, with the number of the commit before it; a line
// further back is no concern of the next change.
TEST(JournalTail, ChecksTheLastChangeAndNoLineBeforeIt) {
  const std::string header(kJournalHeader);
  const std::string bad = "a hand edit that went wrong\n";
  const JournalTail tail = TailOf(header + bad + kChange1 + kChange2);
  ASSERT_TRUE(tail.last);
  EXPECT_EQ(tail.last->number, 2u);
  EXPECT_EQ(tail.last->undo_of, 1u);
  EXPECT_EQ(tail.last->fields.size(), 2u);

  std::string renumbered = kChange2;
  renumbered.replace(renumbered.find("commit\t2"), 8, "commit\t3");
  // A change after the last number a change can have, numbered as if the numbers wrapped.
  std::string last = kChange1;
  last.replace(last.find("commit\t1"), 8, "commit\t4294967295");
  std::string wrapped = kChange1;
  wrapped.replace(wrapped.find("field\t1"), 7, "field\t0");
  wrapped.replace(wrapped.find("commit\t1"), 8, "commit\t0");
  const std::vector<std::pair<std::string, std::string>> refused = {
      {header + kChange1 + bad + kChange2, "line 4 (neither a field, a commit nor a comment)"},
      {header + kChange1 + renumbered, "line 6 (change 2 was expected here)"},
      {header + last + wrapped, "line 4 (change 4294967295 is the last number a change can have)"},
      {header + kLongNote + kChange1.substr(0, 20) + "\n" + kChange2,
       "line 3 (a field line has 12 columns)"},
  };
  for (const auto& [text, where] : refused) {
    SCOPED_TRACE(where);
    EXPECT_EQ(testing::FailureOf([&] { TailOf(text); }).Report(),
              "Runtime error 022 at read tarnwick.log " + where + ".");
  }
}

}  // namespace
}  // namespace tarnwick
