// The journal's end read backwards in blocks finds what reading it whole finds: where the
// committed lines end, a torn tail and its line, and the last change.
#include "journal/journal_reader.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game_dir.h"
#include "host_records.h"
#include "journal/journal_text.h"
#include "journal_contents.h"
#include "run_time_failure.h"

namespace tarnwick {
namespace {

using testing::Bytes;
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

JournalTail TailOf(const std::string& text, const Bytes* planets = nullptr) {
  const GameDir dir;
  dir.Write("tarnwick.log", testing::Bytes(text.begin(), text.end()));
  if (planets != nullptr) dir.Write("pdata.hst", *planets);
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
      // A crash's torn tail may hold any byte, a carriage return too.
      header + kChange1 + "field\t2\tpdata.hst\r\n\x01\r",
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

// An editor that turned the line ends into CR LF, or CR alone, leaves a journal that is
// refused saying so, by its end's reader and by the reader of the whole: it is never taken for
// a torn tail to be cut off, nor for malformed columns.
TEST(JournalTail, AJournalWhoseLinesEndInCrLfOrCrIsRefusedSayingSo) {
  const std::string header(kJournalHeader);
  const auto line_ends = [](std::string text, const std::string& line_end) {
    for (std::size_t feed = text.find('\n'); feed != std::string::npos;
         feed = text.find('\n', feed + line_end.size())) {
      text.replace(feed, 1, line_end);
    }
    return text;
  };
  const std::string cr_lf = "(the journal's lines end in CR LF, where it takes LF alone)";
  const std::string cr = "(the journal's lines end in CR, where it takes LF alone)";
  const std::vector<std::pair<std::string, std::string>> refused = {
      {line_ends(header + kChange1, "\r\n"), "line 3 " + cr_lf},
      {line_ends(header, "\r\n"), "line 1 " + cr_lf},
      {header + line_ends(kChange1, "\r\n"), "line 3 " + cr_lf},
      {line_ends(header + kChange1 + kChange2, "\r\n"), "line 6 " + cr_lf},
      {line_ends(header + kChange1, "\r"), "line 1 " + cr},
      {line_ends(header + kChange1 + kChange2, "\r"), "line 1 " + cr},
      {line_ends(header, "\r"), "line 1 " + cr},
      // The last line's feed alone turned into CR: no crash writes a CR.
      {header + kChange1 + kChange2.substr(0, kChange2.size() - 1) + "\r", "line 6 " + cr},
  };
  for (const auto& [text, where] : refused) {
    SCOPED_TRACE(where);
    const std::string report = "Runtime error 022 at read tarnwick.log " + where + ".";
    EXPECT_EQ(testing::FailureOf([&] { TailOf(text); }).Report(), report);
    EXPECT_EQ(testing::FailureOf([&] { ParseJournal(text, "tarnwick.log"); }).Report(), report);
  }
  // A part further back than the last change is no concern of the next change, as any other
  // line there; the reader of the whole names it.
  const std::string older_part = header + line_ends(kChange1, "\r\n") + kChange2;
  EXPECT_EQ(TailOf(older_part).last->number, 2u);
  EXPECT_EQ(testing::FailureOf([&] { ParseJournal(older_part, "tarnwick.log"); }).Report(),
            "Runtime error 022 at read tarnwick.log line 2 " + cr_lf + ".");
}

std::string Crc(const Bytes& bytes) {
  char text[9];
  std::snprintf(text, sizeof text, "%08lx",
                crc32(0L, bytes.data(), static_cast<uInt>(bytes.size())));
  return text;
}

// The journal's last line, a commit line without its line feed, as editors leave a journal
// whose final line feed they drop, or as a crash leaves a commit cut short at just that place
// or before an "undo-of" or a second file. Only the whole one has reached its files, which are
// written after the commit line is flushed: it is taken as whole exactly when every line of its
// change checks and its file is as it records.
TEST(JournalTail, ALastCommitLineWithoutItsLineFeedIsWholeExactlyWhenItsFileIsAsItRecords) {
  const Bytes first = testing::PatternedBytes(87);
  Bytes second = first;
  second[20] = 5;
  Bytes third = second;
  third[8] = 1;
  const auto hex = [](const Bytes& bytes, std::size_t at) {
    char text[5];
    std::snprintf(text, sizeof text, "%02x%02x", bytes[at], bytes[at + 1]);
    return std::string(text);
  };
  const std::string journal =
      std::string(kJournalHeader) + "field\t1\tpdata.hst\t1\tMI\tMInes\t20\t2\t" + hex(first, 20) +
      "\t" + hex(second, 20) + "\t1\t5\n" +
      "commit\t1\t2026-12-23T21:15:03+01:00\thost\t1\tpdata.hst\t87\t" + Crc(second) + "\n";
  const std::string set = "field\t2\tpdata.hst\t2\tTE\tTE =\t8\t2\t" + hex(second, 8) + "\t" +
                          hex(third, 8) + "\t1\t2\n";
  const std::string set_commit =
      "commit\t2\t2026-12-23T21:15:04+01:00\thost\t1\tpdata.hst\t87\t" + Crc(third);
  const std::string undo = "field\t2\tpdata.hst\t1\tMI\tMInes\t20\t2\t" + hex(second, 20) + "\t" +
                           hex(first, 20) + "\t5\t1\n" +
                           "commit\t2\t2026-12-23T21:15:04+01:00\thost\t1\tpdata.hst\t87\t" +
                           Crc(first);  // then "\tundo-of\t1" was cut off
  std::string miscounted = set_commit;
  miscounted.replace(miscounted.find("\thost\t1\t"), 8, "\thost\t2\t");
  struct Case {
    const char* name;
    std::string text;
    const Bytes* planets;
    bool whole;
  };
  const std::vector<Case> cases = {
      {"a change whose file is as it records", journal + set + set_commit, &third, true},
      {"a commit line cut short before its change reached the file", journal + set + set_commit,
       &second, false},
      {"an undo's commit line cut before undo-of", journal + undo, &second, false},
      {"a field count its lines do not have", journal + set + miscounted, &third, false},
      {"its file missing", journal + set + set_commit, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const JournalTail tail = TailOf(c.text, c.planets);
    ASSERT_TRUE(tail.last);
    EXPECT_EQ(tail.last->number, c.whole ? 2u : 1u);
    EXPECT_EQ(tail.line_end_lost, c.whole);
    EXPECT_EQ(tail.torn, !c.whole);
    EXPECT_EQ(tail.committed_end, c.whole ? c.text.size() : journal.size());
    EXPECT_EQ(tail.warning, c.whole ? ""
                                    : "tarnwick.log: an unfinished change from line 4 on, cut "
                                      "short by a crash, is ignored.");
  }
}

}  // namespace
}  // namespace tarnwick
