// The journal's bytes read from its end backwards in blocks, so that what a change needs of
// it costs the same at any length.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "journal/journal_change.h"
#include "journal/journal_text.h"

namespace tarnwick {

// An open journal and its name, for reading and for messages. Failures throw RunTimeError.
class JournalReader {
 public:
  JournalReader(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  // Up to count bytes from offset; fewer only at the end of the file.
  std::string ReadAt(std::uint64_t offset, std::size_t count) const;
  // The number of the line that begins at offset, counted from the first: for messages only,
  // as it reads everything before it.
  std::size_t LineNumberAt(std::uint64_t offset) const;
  // The run-time error for the malformed line that begins at offset.
  [[noreturn]] void Refuse(std::uint64_t offset, const std::string& reason) const;

 private:
  int fd_;
  std::string name_;
};

struct JournalLine {
  std::string_view text;  // without its line feed; valid until the next line is asked for
  std::uint64_t start;
  bool ended;  // by a line feed; only the last bytes of a file may lack one
};

// The lines that lie before end, from the last to the first.
class BackwardLines {
 public:
  BackwardLines(const JournalReader& journal, std::uint64_t end)
      : journal_(&journal), cursor_(end), window_start_(end) {}
  // The lines of a whole journal's text, held already.
  explicit BackwardLines(std::string_view text)
      : cursor_(text.size()), window_(text), window_start_(0) {}
  std::optional<JournalLine> Previous();  // nullopt at the start of the file
  // While held, the lines given stay read, each with no copy of its own (Held), until the
  // first line asked for after the hold ends.
  void Hold(bool holding) { holding_ = holding; }
  std::string_view Held(std::uint64_t start, std::size_t length) const {
    return std::string_view(window_).substr(static_cast<std::size_t>(start - window_start_),
                                            length);
  }

 private:
  bool ReadBlockBefore();  // false at the start of the file

  const JournalReader* journal_ = nullptr;  // none for a text held already
  std::uint64_t cursor_;                    // where the line given last begins
  std::string window_;  // the file's bytes from window_start_ up to at least cursor_
  std::uint64_t window_start_;
  bool holding_ = false;
};

// A commit line and where it begins.
struct CommitLine {
  std::uint64_t start = 0;
  std::string text;
};

// A line refused where it begins, and why.
struct LineFault {
  std::uint64_t start = 0;
  std::string reason;
};

// A journal's end: its last commit line, and a torn tail after it.
struct TailLines {
  std::optional<CommitLine> last_commit;  // ended by a line feed
  std::uint64_t committed_end = 0;        // bytes up to the end of that line
  // Where what follows that line begins when it is more than whole comment lines: a change cut
  // short by a crash.
  std::optional<std::uint64_t> torn_from;
  // The journal's last line when it is a commit line without its line feed, part of the torn
  // tail: a commit cut short, or a whole one whose line end an editor dropped. Only the game
  // files can tell which.
  std::optional<CommitLine> unended_commit;
  // The last commit line, or the journal's first line, holding a carriage return: an editor
  // turned the line ends into CR LF or CR, and the rest is not to be read as a journal.
  std::optional<LineFault> carriage_return;
};

// Reads lines back to the last commit line and no further, so that lines gives the line
// before it next.
TailLines FindTail(BackwardLines& lines);

// The lines of a change read back from its commit line, up to the commit line before them.
struct LinesBack {
  struct Line {
    std::uint64_t start;
    std::string_view text;  // in the lines read back, until they give another line
  };
  std::vector<Line> lines;                  // its field and comment lines, the last first
  std::optional<CommitLine> commit_before;  // none at the start of the journal
};

// What before gives, back to the next commit line.
LinesBack ReadLinesBack(BackwardLines& before);

// The lines, then the commit line, each checked, as the change whose first line is numbered
// first_number. RunTimeError names a malformed line.
JournalChange ReadChangeLines(const JournalReader& journal, const LinesBack& back,
                              const CommitLine& commit, std::uint64_t first_number);

// The change whose commit line that is, every line of it checked (its field lines are those
// after the commit line before it; that one's number is read, no more of it).
JournalChange ReadChange(const JournalReader& journal, const CommitLine& commit);

// What a writer needs of the journal, from its end: where its committed lines end, a torn
// tail after them, and the last change whole.
struct JournalTail {
  std::uint64_t committed_end = 0;  // bytes up to the end of the last commit line
  // What follows that line when it is more than whole comment lines: a change cut short by a
  // crash. Readers ignore it; the next writer cuts it off.
  bool torn = false;
  std::string warning;  // says so, for a caller to print; empty when not torn
  // The last commit line is the journal's last line and lacks its line feed, though it is
  // whole: every line of its change checks, and its files are as it records them, which a
  // commit cut short by a crash before its game files were written cannot be. The next writer
  // puts the line feed back.
  bool line_end_lost = false;
  std::optional<JournalChange> last;
  CommitLine last_commit;  // the last change's commit line, when there is one

  // Past kLastChangeNumber after the last change a journal can hold.
  std::uint64_t NextNumber() const { return last ? std::uint64_t{last->number} + 1 : 1; }
};

// A journal whose tail holds a carriage return is refused (RunTimeError naming the line).
JournalTail ReadTail(const JournalReader& journal, std::uint64_t size);

}  // namespace tarnwick
