#include "journal/changes_backwards.h"

#include <string>
#include <utility>

namespace tarnwick {

ChangesBackwards::ChangesBackwards(const JournalReader& journal, std::uint64_t committed_end)
    : journal_(journal), lines_(journal, committed_end) {}

std::optional<CommitLine> ChangesBackwards::NextCommitLine() {
  if (found_) return std::exchange(found_, std::nullopt);
  while (const std::optional<JournalLine> line = lines_.Previous()) {
    if (IsCommitLine(line->text)) return CommitLine{line->start, std::string(line->text)};
  }
  return std::nullopt;
}

const JournalCommit* ChangesBackwards::Previous() {
  // The change left behind counts for the ones before it: an undo takes one of them back;
  // what took it back is no longer asked about.
  if (passed_any_) {
    taken_back_.erase(commit_.change.number);
    if (commit_.change.undo_of) taken_back_[*commit_.change.undo_of] = commit_.change.number;
  }
  std::optional<CommitLine> line = NextCommitLine();
  if (!line) return nullptr;
  line_ = std::move(*line);
  try {
    commit_ = ReadCommitLine(line_.text);
    if (expected_ && commit_.change.number != *expected_) {
      throw MalformedLine{"change " + std::to_string(*expected_) + " was expected here"};
    }
  } catch (const MalformedLine& malformed) {
    journal_.Refuse(line_.start, malformed.reason);
  }
  expected_ = commit_.change.number - 1;
  passed_any_ = true;
  return &commit_;
}

std::optional<std::uint32_t> ChangesBackwards::TakenBackBy() const {
  const auto undo = taken_back_.find(commit_.change.number);
  if (undo == taken_back_.end()) return std::nullopt;
  return undo->second;
}

JournalChange ChangesBackwards::Whole() {
  LinesBack back = ReadLinesBack(lines_);
  if (back.commit_before) found_ = std::move(back.commit_before);
  // Comments aside, the lines read belong to this change, whose first field line is numbered
  // as it is.
  return ReadChangeLines(journal_, back, line_, commit_.change.number);
}

}  // namespace tarnwick
