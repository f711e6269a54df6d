#include "journal/journal_reader.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include <unistd.h>

#include "files/posix_io.h"
#include "files/run_time_error.h"
#include "journal/lost_line_end.h"

namespace tarnwick {

// Loops because pread may give fewer bytes than asked. At the end of the file the result is
// shorter than count, which the caller has to check.
std::string JournalReader::ReadAt(std::uint64_t offset, std::size_t count) const {
  std::string bytes(count, '\0');
  std::size_t got = 0;
  while (got < count) {
    const ssize_t read = Retrying([&] {
      return pread(fd_, bytes.data() + got, count - got, static_cast<off_t>(offset + got));
    });
    if (read < 0) throw RunTimeError(errno, "read " + name_);
    if (read == 0) break;
    got += static_cast<std::size_t>(read);
  }
  bytes.resize(got);
  return bytes;
}

std::size_t JournalReader::LineNumberAt(std::uint64_t offset) const {
  std::size_t line = 1;
  for (std::uint64_t at = 0; at < offset; at += kReadBlock) {
    const std::string block =
        ReadAt(at, static_cast<std::size_t>(std::min<std::uint64_t>(kReadBlock, offset - at)));
    line += static_cast<std::size_t>(std::count(block.begin(), block.end(), '\n'));
    if (block.empty()) break;
  }
  return line;
}

void JournalReader::Refuse(std::uint64_t offset, const std::string& reason) const {
  throw MalformedJournal(name_, LineNumberAt(offset), reason);
}

std::optional<JournalLine> BackwardLines::Previous() {
  if (cursor_ == 0) return std::nullopt;
  // The lines given already are dropped, unless they are held.
  if (!holding_) window_.resize(static_cast<std::size_t>(cursor_ - window_start_));
  if (cursor_ == window_start_) ReadBlockBefore();
  const auto end = static_cast<std::size_t>(cursor_ - window_start_);
  const bool ended = window_[end - 1] == '\n';
  std::size_t stop = end - (ended ? 1 : 0);
  std::size_t start = 0;
  for (;;) {
    const std::size_t feed = stop == 0 ? std::string::npos : window_.rfind('\n', stop - 1);
    if (feed != std::string::npos) {
      start = feed + 1;
      break;
    }
    const std::size_t before = window_.size();
    if (!ReadBlockBefore()) break;
    stop += window_.size() - before;
  }
  cursor_ = window_start_ + start;
  return JournalLine{std::string_view(window_).substr(start, stop - start), cursor_, ended};
}

bool BackwardLines::ReadBlockBefore() {
  if (window_start_ == 0) return false;
  // A line longer than a block is read in blocks that double, so that its cost stays linear.
  const std::uint64_t want = std::max<std::uint64_t>(kReadBlock, window_.size());
  const std::uint64_t start = window_start_ > want ? window_start_ - want : 0;
  const auto count = static_cast<std::size_t>(window_start_ - start);
  std::string block = journal_->ReadAt(start, count);
  // Cut meanwhile: by a program that ignored the lock, or under a reader that holds none
  // (JournalView), which reads it again.
  if (block.size() != count) throw RunTimeError(kReadPastEnd, "read " + journal_->Name());
  window_.insert(0, block);
  window_start_ = start;
  return true;
}

TailLines FindTail(BackwardLines& lines) {
  TailLines tail;
  while (const std::optional<JournalLine> line = lines.Previous()) {
    const bool commit = IsCommitLine(line->text);
    // Only lines written whole are looked at for an editor's line ends: a crash's torn tail may
    // hold any byte.
    if ((line->ended && commit) || (line->start == 0 && IsHeaderLine(line->text))) {
      if (std::optional<std::string> fault = CarriageReturnFault(line->text, line->ended)) {
        tail.carriage_return = LineFault{line->start, std::move(*fault)};
        break;
      }
    }
    if (line->ended && commit) {
      tail.last_commit = CommitLine{line->start, std::string(line->text)};
      tail.committed_end = line->start + line->text.size() + 1;
      break;
    }
    // Only the journal's last line can lack its line feed. A CR in its place is an editor's
    // line end, never a crash's: the program writes no CR.
    if (!line->ended && commit && line->text.ends_with('\r')) {
      tail.carriage_return = LineFault{line->start, *CarriageReturnFault(line->text, false)};
      break;
    }
    if (!line->ended && commit) {
      tail.unended_commit = CommitLine{line->start, std::string(line->text)};
    }
    if (!line->ended || !line->text.starts_with('#')) tail.torn_from = line->start;
  }
  return tail;
}

LinesBack ReadLinesBack(BackwardLines& before) {
  LinesBack back;
  before.Hold(true);
  while (const std::optional<JournalLine> line = before.Previous()) {
    if (IsCommitLine(line->text)) {
      back.commit_before = CommitLine{line->start, std::string(line->text)};
      break;
    }
    back.lines.push_back({line->start, line->text});
  }
  before.Hold(false);
  // Each line's text as the window holds it now that no more is read before them.
  for (LinesBack::Line& line : back.lines) line.text = before.Held(line.start, line.text.size());
  return back;
}

JournalChange ReadChangeLines(const JournalReader& journal, const LinesBack& back,
                              const CommitLine& commit, std::uint64_t first_number) {
  ChangeLines reader(first_number);
  reader.ExpectFields(back.lines.size());
  std::uint64_t at = commit.start;
  try {
    for (auto line = back.lines.rbegin(); line != back.lines.rend(); ++line) {
      at = line->start;
      reader.Line(line->text);
    }
    at = commit.start;
    reader.Line(commit.text);
  } catch (const MalformedLine& malformed) {
    journal.Refuse(at, malformed.reason);
  }
  return std::move(std::move(reader).Changes().front());
}

namespace {

// The change of the commit line, whose lines come before it: before gives the line before the
// commit line next.
JournalChange ReadChangeBefore(const JournalReader& journal, BackwardLines& before,
                               const CommitLine& commit) {
  const LinesBack back = ReadLinesBack(before);
  std::uint64_t first_number = 1;
  if (back.commit_before) {
    try {
      first_number = std::uint64_t{CommitNumberOf(back.commit_before->text)} + 1;
    } catch (const MalformedLine& malformed) {
      journal.Refuse(back.commit_before->start, malformed.reason);
    }
  }
  return ReadChangeLines(journal, back, commit, first_number);
}

}  // namespace

JournalChange ReadChange(const JournalReader& journal, const CommitLine& commit) {
  BackwardLines before(journal, commit.start);
  return ReadChangeBefore(journal, before, commit);
}

JournalTail ReadTail(const JournalReader& journal, std::uint64_t size) {
  JournalTail tail;
  BackwardLines lines(journal, size);
  const TailLines found = FindTail(lines);
  if (found.carriage_return) {
    journal.Refuse(found.carriage_return->start, found.carriage_return->reason);
  }
  if (found.unended_commit) {
    if (std::optional<JournalChange> whole =
            WholeButForItsLineEnd(journal, *found.unended_commit)) {
      tail.committed_end = size;
      tail.line_end_lost = true;
      tail.last_commit = *found.unended_commit;
      tail.last = std::move(whole);
      return tail;
    }
  }
  tail.committed_end = found.committed_end;
  if (found.torn_from) {
    tail.torn = true;
    tail.warning = TornTailWarning(journal.Name(), journal.LineNumberAt(*found.torn_from));
  }
  // Read on from the commit line back, with no block read twice.
  if (found.last_commit) {
    tail.last_commit = *found.last_commit;
    tail.last = ReadChangeBefore(journal, lines, tail.last_commit);
  }
  return tail;
}

}  // namespace tarnwick
