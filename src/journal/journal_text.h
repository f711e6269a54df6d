// The journal's text: tab-separated lines, a change's field and raw bytes lines followed by its
// commit line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/run_time_error.h"
#include "journal/journal_change.h"

namespace tarnwick {

inline constexpr std::string_view kJournalHeader = "# tarnwick journal 1\n";

// The lines of one change, commit last, each ended by a line feed.
std::string FormatChange(const JournalChange& change);
// The same for the fields given, in place of the change's own.
std::string FormatChange(const JournalChange& change, std::span<const JournalField> fields);

// The warning for a torn tail that begins at the line.
std::string TornTailWarning(const std::string& journal_name, std::size_t line_number);

// A line that is not as FormatChange writes it, and why; its reader names the line.
struct MalformedLine {
  std::string reason;
};

// The run-time error for a malformed line of the journal, e.g. "read tarnwick.log line 7
// (no position)".
RunTimeError MalformedJournal(const std::string& journal_name, std::size_t line_number,
                              const std::string& reason);

bool IsCommitLine(std::string_view line);
// The journal's first line, whatever ends it.
bool IsHeaderLine(std::string_view line);

// Why a line that holds a carriage return is refused, as an editor that turned the journal's
// line ends into CR LF (or CR alone) leaves it; none for a line without one. The program
// writes no carriage return, so one never stands in a value. ended: whether a line feed follows
// the line (the journal's last line may lack it).
std::optional<std::string> CarriageReturnFault(std::string_view line, bool ended = true);

// A commit line's columns: the change without its fields, and how many field lines it has.
struct JournalCommit {
  JournalChange change;
  std::size_t field_count = 0;
};
JournalCommit ReadCommitLine(std::string_view line);  // throws MalformedLine
// The change number of a commit line, its other columns unread (MalformedLine).
std::uint32_t CommitNumberOf(std::string_view line);

// Reads the lines of consecutive changes in order, the first of them change first_number;
// comments are passed over. Each line is checked as it comes (MalformedLine): a change past
// kLastChangeNumber is one.
class ChangeLines {
 public:
  explicit ChangeLines(std::uint64_t first_number = 1) : next_number_(first_number) {}
  void Line(std::string_view line);
  // Room for so many field lines of the change being read, where they are known ahead.
  void ExpectFields(std::size_t count) { fields_.reserve(count); }
  std::vector<JournalChange> Changes() && { return std::move(changes_); }

 private:
  // Of the columns_ of the line.
  void Field();
  void RawBytes();
  JournalField FieldColumns() const;  // the columns a field line and a bytes line share
  void Commit();
  void RequireChangeNumber(std::string_view column) const;

  std::uint64_t next_number_;
  std::vector<std::string_view> columns_;
  std::vector<JournalField> fields_;
  std::vector<JournalChange> changes_;
};

}  // namespace tarnwick
