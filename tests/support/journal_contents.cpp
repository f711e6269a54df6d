#include "journal_contents.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "journal/journal_reader.h"
#include "journal/journal_text.h"

namespace tarnwick {

JournalContents ParseJournal(std::string_view text, const std::string& journal_name) {
  JournalContents contents;
  BackwardLines back(text);
  const TailLines tail = FindTail(back);
  const auto line_number_at = [&](std::uint64_t offset) {
    const std::string_view before = text.substr(0, static_cast<std::size_t>(offset));
    return 1 + static_cast<std::size_t>(std::ranges::count(before, '\n'));
  };
  if (tail.carriage_return) {
    throw MalformedJournal(journal_name, line_number_at(tail.carriage_return->start),
                           tail.carriage_return->reason);
  }
  contents.committed_end = static_cast<std::size_t>(tail.committed_end);
  if (tail.torn_from) {
    contents.torn = true;
    contents.warning = TornTailWarning(journal_name, line_number_at(*tail.torn_from));
  }

  ChangeLines lines;
  std::size_t line_number = 0;
  std::size_t position = 0;
  try {
    while (position < contents.committed_end) {
      const std::size_t end = text.find('\n', position);
      ++line_number;
      lines.Line(text.substr(position, end - position));
      position = end + 1;
    }
  } catch (const MalformedLine& malformed) {
    throw MalformedJournal(journal_name, line_number, malformed.reason);
  }
  contents.changes = std::move(lines).Changes();
  return contents;
}

}  // namespace tarnwick
