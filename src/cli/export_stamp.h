// The journal's last change as what show writes names it, and the fields changed after it, so
// that apply can tell an export older than the game from one made of it as it is.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "journal/journal_file.h"

namespace tarnwick {

// The number of the journal's last change, 0 for a game with none; nullopt where the journal
// cannot be read, which show leaves to log and undo to report: its export then names no
// change, as one written by hand.
std::optional<std::uint32_t> LastChangeNumber();

// A field a change wrote: its file's bytes from position, width of them.
struct ChangedField {
  std::uint32_t change = 0;
  std::string file;
  std::int32_t record = 0;
  std::uint32_t position = 0;
  std::size_t width = 0;
};

// The fields of the journal's changes after change oldest (undos among them), the newest
// first, read from the journal a change holds the lock of.
struct ChangesSince {
  std::uint32_t last = 0;  // the journal's last change
  std::vector<ChangedField> fields;
};
ChangesSince ChangedAfter(const JournalLock& journal, std::uint32_t oldest);

}  // namespace tarnwick
