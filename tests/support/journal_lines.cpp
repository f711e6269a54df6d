#include "journal_lines.h"

#include <unistd.h>

#include <filesystem>
#include <vector>

#include "command_run.h"

namespace tarnwick::testing {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start));  // a torn tail
  return lines;
}

std::vector<std::string> ColumnsOf(const std::string& line) {
  std::vector<std::string> columns;
  std::size_t start = 0;
  for (std::size_t end; (end = line.find('\t', start)) != std::string::npos; start = end + 1) {
    columns.push_back(line.substr(start, end - start));
  }
  // Added even when empty, so the number of columns is the number of tabs plus one.
  columns.push_back(line.substr(start));
  return columns;
}

// A commit: kind, number, time, login, field count, then name, size and CRC-32 of each file
// written, "turn" and the game's turn where it has one, and for an undo "undo-of" and the
// change.
bool WholeCommit(const std::string& line) {
  std::vector<std::string> columns = ColumnsOf(line);
  if (columns.size() < 5 || columns[0] != "commit") return false;
  for (const char* pair : {"undo-of", "turn"}) {
    if (columns.size() >= 7 && columns[columns.size() - 2] == pair) {
      columns.resize(columns.size() - 2);
    }
  }
  return (columns.size() - 5) % 3 == 0;
}

}  // namespace

::testing::AssertionResult WholeJournal(const std::string& journal, int& commits) {
  commits = 0;
  if (journal.empty()) return ::testing::AssertionSuccess();
  // Since the last line must end in LF, Lines finds no torn tail below.
  if (!journal.starts_with("# tarnwick journal 1\n") || !journal.ends_with('\n')) {
    return ::testing::AssertionFailure() << "not a whole journal:\n" << journal;
  }
  bool open_change = false;
  for (const std::string& line : Lines(journal)) {
    if (line.starts_with("#")) continue;
    if (line.starts_with("field\t") && ColumnsOf(line).size() == 12) {
      open_change = true;
    } else if (WholeCommit(line)) {
      // One commit closes all field lines since the previous one.
      open_change = false;
      ++commits;
    } else {
      return ::testing::AssertionFailure() << "a line of no kind: " << line;
    }
  }
  if (open_change) return ::testing::AssertionFailure() << "fields after the last commit";
  return ::testing::AssertionSuccess();
}

std::optional<std::string> UsableStrace(std::string& why_not) {
  for (const char* strace : {"/usr/bin/strace", "/bin/strace"}) {
    if (access(strace, X_OK) != 0) continue;
    // Being installed is not enough, so a trivial program is traced once to see whether tracing
    // works here.
    if (RunCommand(strace, {"-o", "/dev/null", "true"}, std::filesystem::temp_directory_path())
            .status == 0) {
      return strace;
    }
    // The first strace that can be executed decides; the other path is not tried after it.
    why_not = "strace cannot trace here (ptrace is not allowed)";
    return std::nullopt;
  }
  why_not = "strace is not installed";
  return std::nullopt;
}

}  // namespace tarnwick::testing
