#include "journal/journal_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "files/run_time_error.h"
#include "journal/commit_stamp.h"
#include "journal/raw_bytes.h"
#include "journal_contents.h"
#include "journal_fixture.h"
#include "run_time_failure.h"
#include "text/glyph_text.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::FailureOf;
using testing::ScopedEnvironment;

// Covers two files, fields of different widths, a CRC that needs leading zeros and an undo. The
// second new value, x, does not match its bytes, which shows that the text columns are carried as
// given and not worked out from the hex.
JournalChange SampleUndo() {
  JournalChange change;
  change.number = 7;
  change.time = "2026-12-23T21:15:03+01:00";
  change.login = "host";
  change.fields = {
      {"PDATA.HST", 12, "TE", "TEmperature =", 941, {0x2c, 0x01}, {0x05, 0x00}, "300", "5"},
      {"ship.hst", 3, "NA", "NAme =", 1234, {0x41, 0x42, 0x43}, {0x20, 0x09, 0x1b}, "ABC", "x"}};
  change.files = {{"PDATA.HST", 42502, 0x0badf00d}, {"ship.hst", 53502, 0x12}};
  change.undo_of = 5;
  return change;
}

TEST(JournalText, AChangeIsItsFieldLinesThenItsCommitLine) {
  // The width column comes from the number of bytes, 2 and 3 here. In the commit, the field count
  // is followed by name, size and CRC for each file, and undo-of comes last with its number.
  EXPECT_EQ(FormatChange(SampleUndo()),
            "field\t7\tPDATA.HST\t12\tTE\tTEmperature =\t941\t2\t2c01\t0500\t300\t5\n"
            "field\t7\tship.hst\t3\tNA\tNAme =\t1234\t3\t414243\t20091b\tABC\tx\n"
            "commit\t7\t2026-12-23T21:15:03+01:00\thost\t2\tPDATA.HST\t42502\t0badf00d"
            "\tship.hst\t53502\t00000012\tundo-of\t5\n");
}

TEST(JournalText, ReadsBackEveryColumnOfWhatItWrote) {
  JournalChange first;
  first.number = 1;
  first.time = "2026-01-01T00:00:00-05:30";
  first.login = "1000";
  first.files = {{"truehull.dat", 440, 0xffffffff}};
  // Extremes for the reader: a record code that is a digit, an empty old value, which must still
  // take up its column, and above it the largest CRC.
  first.fields = {{"truehull.dat", 11, "3", "Slot 3", 398, {0xff, 0xff}, {0, 0}, "", "0"}};
  std::string text = std::string(kJournalHeader) + FormatChange(first) + "# a note\n";
  // Changes must be numbered without gaps, so copies of the first fill 2 to 6 before the sample
  // takes its place as 7. The sample undoes 5, which has to come earlier in the journal.
  for (std::uint32_t number = 2; number <= 7; ++number) {
    JournalChange next = number == 7 ? SampleUndo() : first;
    next.number = number;
    text += FormatChange(next);
  }

  const JournalContents contents = ParseJournal(text, "tarnwick.log");
  EXPECT_FALSE(contents.torn);
  EXPECT_EQ(contents.warning, "");
  // The text ends with a commit line, so the committed part reaches to its very end, with the
  // comment in the middle counted in.
  EXPECT_EQ(contents.committed_end, text.size());
  ASSERT_EQ(contents.changes.size(), 7u);
  EXPECT_EQ(FormatChange(contents.changes[0]), FormatChange(first));
  EXPECT_EQ(FormatChange(contents.changes[6]), FormatChange(SampleUndo()));
  EXPECT_EQ(contents.changes[6].undo_of, 5u);
  EXPECT_FALSE(contents.changes[5].undo_of);
}

// The turn is a pair after the files' triples and before undo-of, so that a reader which knows
// no turn refuses the line and never takes the pair for a file.
TEST(JournalText, TheTurnStandsAfterTheFilesAndBeforeUndoOf) {
  JournalChange undo = SampleUndo();
  undo.turn = 32767;
  const std::string text = FormatChange(undo);
  EXPECT_NE(text.find("\tship.hst\t53502\t00000012\tturn\t32767\tundo-of\t5\n"), std::string::npos)
      << text;
  JournalChange change = undo;
  change.undo_of.reset();
  change.turn = 14;
  for (const auto& [written, turn, undo_of] : std::vector<
           std::tuple<JournalChange, std::optional<std::int32_t>, std::optional<std::uint32_t>>>{
           {SampleUndo(), std::nullopt, 5}, {undo, 32767, 5}, {change, 14, std::nullopt}}) {
    const std::string line = FormatChange(written);
    const std::size_t commit_at = line.rfind("commit");
    const JournalCommit commit =
        ReadCommitLine(line.substr(commit_at, line.size() - 1 - commit_at));
    EXPECT_EQ(commit.change.turn, turn) << line;
    EXPECT_EQ(commit.change.undo_of, undo_of) << line;
    EXPECT_EQ(commit.change.files.size(), 2u) << line;
  }
}

// Raw bytes take a field line's columns under a word of their own, so that a reader of the time
// before refuses the line (naming it) and never takes it for a field; a long run is split.
TEST(JournalText, RawBytesAreLinesOfTheirOwnOfBoundedWidth) {
  Bytes old_bytes(70);
  Bytes new_bytes(70);
  for (std::size_t i = 0; i < 70; ++i) {
    old_bytes[i] = static_cast<std::uint8_t>(i);
    new_bytes[i] = static_cast<std::uint8_t>(0xff - i);
  }
  JournalChange change;
  change.number = 1;
  change.time = "T";
  change.login = "host";
  change.fields = RawBytesLines("nextturn.hst", 18, Bytes{0x0e, 0x00}, Bytes{0x0f, 0x00});
  for (JournalField& line : RawBytesLines("HULLSPEC.DAT", 100, old_bytes, new_bytes)) {
    change.fields.push_back(std::move(line));
  }
  change.files = {{"nextturn.hst", 20, 1}, {"HULLSPEC.DAT", 6300, 2}};
  const std::string text = FormatChange(change);
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  ASSERT_EQ(lines.size(), 5u) << text;
  EXPECT_EQ(lines[0], "bytes\t1\tnextturn.hst\t0\tbytes\traw bytes\t18\t2\t0e00\t0f00\t0e00\t0f00");
  const std::vector<std::pair<std::uint32_t, std::size_t>> runs = {{100, 32}, {132, 32}, {164, 6}};
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const auto& [position, width] = runs[i];
    const JournalField& line = change.fields[i + 1];
    EXPECT_EQ(line.position, position);
    EXPECT_EQ(line.new_bytes, Bytes(new_bytes.begin() + (position - 100),
                                    new_bytes.begin() + static_cast<long>(position - 100 + width)));
    EXPECT_TRUE(lines[i + 1].starts_with("bytes\t1\tHULLSPEC.DAT\t0\tbytes\traw bytes\t" +
                                         std::to_string(position) + "\t" + std::to_string(width) +
                                         "\t"))
        << lines[i + 1];
  }
  EXPECT_TRUE(lines[4].starts_with("commit\t1\tT\thost\t4\t")) << "each counts as a field line";

  const JournalContents read = ParseJournal(std::string(kJournalHeader) + text, "tarnwick.log");
  ASSERT_EQ(read.changes.size(), 1u);
  ASSERT_EQ(read.changes[0].fields.size(), 4u);
  for (const JournalField& line : read.changes[0].fields) EXPECT_TRUE(line.raw);
  EXPECT_EQ(FormatChange(read.changes[0]), text);
}

// tail_line counts from 1 and is 0 where nothing is torn, as no warning is expected then.
struct TailCase {
  const char* name;
  std::string text;
  bool torn;
  std::size_t committed_changes;
  int tail_line;  // in the warning
};

const std::string kCommitted =
    "# tarnwick journal 1\n"
    "field\t1\tpdata.hst\t1\tTE\tTE =\t8\t2\t0000\t0100\t0\t1\n"
    "commit\t1\t2026-12-23T21:15:03+01:00\thost\t1\tpdata.hst\t87\t01234567\n";

TEST(JournalText, AnUnfinishedChangeAtTheEndIsIgnoredWithAWarning) {
  const std::vector<TailCase> cases = {
      {"whole", kCommitted, false, 1, 0},
      {"a comment after the commit", kCommitted + "# noted\n", false, 1, 0},
      {"ends inside a line", kCommitted + "field\t2\tpdata.hst\t1\tT", true, 1, 4},
      {"ends inside the commit",
       kCommitted + "field\t2\tpdata.hst\t1\tTE\tTE =\t8\t2\t0100\t0200\t1\t2\ncommit\t2\t20", true,
       1, 4},
      {"field lines after the last commit",
       kCommitted + "# noted\nfield\t2\tpdata.hst\t1\tTE\tTE =\t8\t2\t0100\t0200\t1\t2\n", true, 1,
       5},
      {"no commit at all",
       "# tarnwick journal 1\nfield\t1\tpdata.hst\t1\tTE\tTE =\t8\t2\t0000\t0100\t0\t1\n", true, 0,
       2},
      {"a header cut short", "# tarnwick jour", true, 0, 1},
  };
  for (const TailCase& c : cases) {
    SCOPED_TRACE(c.name);
    const JournalContents contents = ParseJournal(c.text, "TARNWICK.LOG");
    EXPECT_EQ(contents.torn, c.torn);
    EXPECT_EQ(contents.changes.size(), c.committed_changes);
    // The committed part ends with the last commit line: a comment after it is not counted, and
    // the warning names the first unfinished line, 5 and not 4, when a comment stands between.
    // Without a commit the end is 0, even behind a whole header.
    EXPECT_EQ(contents.committed_end, c.committed_changes == 0 ? 0 : kCommitted.size());
    EXPECT_EQ(contents.warning, c.torn ? "TARNWICK.LOG: an unfinished change from line " +
                                             std::to_string(c.tail_line) +
                                             " on, cut short by a crash, is ignored."
                                       : "");
  }
}

// reason is the text the report shows in brackets after the line number.
struct MalformedCase {
  std::string line;  // in place of line 2, before a whole commit
  std::string reason;
};

// A hand edit that went wrong refuses the journal rather than being guessed at.
TEST(JournalText, AMalformedCommittedLineIsRefusedNamingIt) {
  const std::string commit = "commit\t1\tT\thost\t1\tpdata.hst\t87\t01234567\n";
  const std::string field = "field\t1\tpdata.hst\t1\tTE\tTE =\t8\t2\t0000\t0100\t0\t1";
  const std::vector<MalformedCase> cases = {
      {"", "neither a field, a commit nor a comment"},
      {"fields\t1", "neither a field, a commit nor a comment"},
      {field + "\textra", "a field line has 12 columns"},
      {"field\t2\tpdata.hst\t1\tTE\tTE =\t8\t2\t0000\t0100\t0\t1", "change 1 was expected here"},
      {"field\t1\t\t1\tTE\tTE =\t8\t2\t0000\t0100\t0\t1", "no file name"},
      {"field\t1\tpdata.hst\t-1\tTE\tTE =\t8\t2\t0000\t0100\t0\t1", "no record"},
      {"field\t1\tpdata.hst\t1\tTE\tTE =\t99999999999\t2\t0000\t0100\t0\t1", "no position"},
      {"field\t1\tpdata.hst\t1\tTE\tTE =\t8\t2\t000\t0100\t0\t1", "old bytes of another width"},
      {"field\t1\tpdata.hst\t1\tTE\tTE =\t8\t0\t\t\t0\t1", "old bytes of another width"},
      {"field\t1\tpdata.hst\t1\tTE\tTE =\t8\t2\t0000\t01A0\t0\t1",
       "new bytes not in lower-case hex"},
      {"bytes\t1\tpdata.hst\t0\tbytes\traw bytes\t0\t2\t0000\t0100\t0000",
       "a bytes line has 12 columns"},
      {"bytes\t1\tpdata.hst\t1\tbytes\traw bytes\t0\t2\t0000\t0100\t0000\t0100",
       "a bytes line names record 0 and the code bytes"},
      {"bytes\t1\tpdata.hst\t0\tTE\traw bytes\t0\t2\t0000\t0100\t0000\t0100",
       "a bytes line names record 0 and the code bytes"},
      {"bytes\t1\tpdata.hst\t0\tbytes\traw bytes\t0\t2\t0000\t0100\t0\t1",
       "a bytes line's values are its bytes"},
      {"bytes\t1\tpdata.hst\t0\tbytes\traw bytes\t0\t33\t" + std::string(66, '0') + "\t" +
           std::string(66, '1') + "\t" + std::string(66, '0') + "\t" + std::string(66, '1'),
       "a bytes line holds at most 32 bytes"},
      {"bytes\t1\tpdata.hst\t0\tbytes\traw bytes\t0\t2\t0000\t01\t0000\t01",
       "new bytes of another width"},
  };
  for (const MalformedCase& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string text = "# tarnwick journal 1\n" + c.line + "\n" + commit;
    const RunTimeError error = FailureOf([&] { ParseJournal(text, "tarnwick.log"); });
    EXPECT_EQ(error.Number(), EINVAL);
    EXPECT_EQ(error.Report(), "Runtime error 022 at read tarnwick.log line 2 (" + c.reason + ").");
  }
}

TEST(JournalText, AMalformedCommitLineIsRefusedNamingIt) {
  const std::string field = "field\t1\tpdata.hst\t1\tTE\tTE =\t8\t2\t0000\t0100\t0\t1\n";
  const std::vector<MalformedCase> cases = {
      {"commit\t1\tT\thost", "a commit line has at least 5 columns"},
      {"commit\t2\tT\thost\t1", "change 1 was expected here"},
      {"commit\t1\tT\thost\t2", "the field count is not that of the field lines before it"},
      {"commit\t1\tT\thost\t1\tpdata.hst\t87", "files take three columns each"},
      {"commit\t1\tT\thost\t1\tpdata.hst\t87\t0123456", "a CRC-32 has 8 hex digits"},
      {"commit\t1\tT\thost\t1\tpdata.hst\t87\t0123456g", "CRC-32 not in lower-case hex"},
      {"commit\t1\tT\thost\t1\tundo-of\t1", "undo-of names no earlier change"},
      {"commit\t1\tT\thost\t1\tundo-of\t0", "undo-of names no earlier change"},
      {"commit\t0\tT\thost\t1", "changes are numbered from 1"},
  };
  for (const MalformedCase& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string text = "# tarnwick journal 1\n" + field + c.line + "\n";
    EXPECT_EQ(FailureOf([&] { ParseJournal(text, "tarnwick.log"); }).Report(),
              "Runtime error 022 at read tarnwick.log line 3 (" + c.reason + ").");
  }
}

TEST(JournalText, ATurnOutsideOneTo32767IsRefusedNamingTheLine) {
  const std::string field = "field\t1\tpdata.hst\t1\tTE\tTE =\t8\t2\t0000\t0100\t0\t1\n";
  const std::string commit = "commit\t1\tT\thost\t1\tpdata.hst\t87\t01234567\tturn\t";
  const std::vector<MalformedCase> cases = {
      {commit + "0", "turns are numbered from 1"},
      {commit + "32768", "no turn"},
      {commit + "-1", "no turn"},
      {commit + "", "no turn"},
      {"commit\t1\tT\thost\t1\tpdata.hst\t87\t01234567\tturn", "files take three columns each"},
  };
  for (const MalformedCase& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string text = "# tarnwick journal 1\n" + field + c.line + "\n";
    EXPECT_EQ(FailureOf([&] { ParseJournal(text, "tarnwick.log"); }).Report(),
              "Runtime error 022 at read tarnwick.log line 3 (" + c.reason + ").");
  }
}

TEST(GlyphText, NoControlCodeTabOrLineEndSurvives) {
  EXPECT_EQ(GlyphText("A\tB\nC\rD\x1b[2J\x9b\x7f"), "A○B◙C♪D←[2J¢⌂");
  // The length is given because the literal starts with a NUL, which would otherwise end the
  // string at once. NUL turns into a space.
  EXPECT_EQ(GlyphText(std::string("\0\x01", 2)), " ☺");
  std::string every_byte;
  for (int byte = 0; byte < 256; ++byte) every_byte += static_cast<char>(byte);
  for (const char c : GlyphText(every_byte)) {
    // Where char is signed, bytes from 0x80 up are negative and would count as below 0x20. The
    // UTF-8 glyphs consist of such bytes, so the comparison needs the unsigned value.
    const auto byte = static_cast<unsigned char>(c);
    EXPECT_FALSE(byte < 0x20 || byte == 0x7F) << "byte " << int{byte};
  }
}

// POSIX zone strings count westward, so their sign is the reverse of the offset shown: CET-1 gives
// +01:00 and NST+3:30 gives -03:30. The half-hour zones check the minutes on both sides of UTC.
TEST(LocalTimeText, IsRfc3339WithTheOffsetOfTheLocalZone) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"UTC0", "2026-12-23T20:15:03+00:00"},
      {"CET-1", "2026-12-23T21:15:03+01:00"},
      {"IST-5:30", "2026-12-24T01:45:03+05:30"},
      {"NST+3:30", "2026-12-23T16:45:03-03:30"},
  };
  constexpr std::time_t kWhen = 1798056903;  // 2026-12-23T20:15:03Z
  for (const auto& [zone, expected] : cases) {
    SCOPED_TRACE(zone);
    ScopedEnvironment tz("TZ", zone);
    // Makes the C library take up the zone just set.
    tzset();
    EXPECT_EQ(LocalTimeText(kWhen), expected);
  }
  // The loop's ScopedEnvironment has put TZ back by now, and this makes the library follow, so
  // later tests do not run in the last zone of the table.
  tzset();
}

}  // namespace
}  // namespace tarnwick
