// Taking a journaled change back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "journal/field_writes.h"
#include "journal/journal_change.h"

namespace tarnwick {

// Where a field lies: what the editors' field tables say a journal line must name.
struct FieldPlace {
  std::uint32_t position;    // the field's first byte in the file
  std::size_t width;         // as the screen writes it
  std::size_t whole_width;   // as the command line writes it, the same or more
  std::uint32_t record_end;  // the first byte after the field's record
  // A field across blocks, journaled one line a run: each run's first byte and width; empty
  // for a field of one run.
  std::vector<std::pair<std::uint32_t, std::size_t>> runs = {};
};

// The field that code names in the record of the game file (the name as the journal spells
// it, to be matched ignoring case), or nullopt for no such field or no game file of that name.
using FieldCheck = std::function<std::optional<FieldPlace>(
    std::string_view file, std::int32_t record, std::string_view code)>;

// An undo that was refused, with the reason to show; nothing was written.
class UndoRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A game file the undo must write cannot be opened for reading and writing.
class GameFileMissing : public std::runtime_error {
 public:
  GameFileMissing(std::string file, const std::string& what)
      : std::runtime_error(what), file_(std::move(file)) {}
  const std::string& File() const { return file_; }

 private:
  std::string file_;  // as the journal names it
};

struct UndoResult {
  std::uint32_t number = 0;  // the undo's own change number
  std::uint32_t undone = 0;  // the change taken back
  std::size_t fields_written = 0;
  std::string warning;  // a torn tail of the journal that was cut off; empty when none
  // The journal's last change was an undo that had not reached the game files (a kill, a
  // crash): it was finished, nothing appended, and number is its own.
  bool finished = false;
  // For a rehearsal: the journal lines the undo would write, in its own direction (old to new
  // as it writes them); nothing was journaled or written.
  std::vector<JournalField> rehearsed;
};

// Whether the undo is made, or only rehearsed: the same lock and checks, stopped before its
// first write.
enum class UndoRun { kReal, kRehearsal };

// Looks at the lines the undo writes, each beside the file it goes into, under the lock and
// before anything is journaled or written (a rehearsal's too); may stop the undo by throwing.
using UndoApproval = std::function<void(const ChangeFields& fields)>;

// Takes back change (by default the latest that is not an undo and not yet taken back) under
// the journal's lock. Every field line is checked against check (a raw bytes line: that it names a
// game file other than the journal), every line's bytes to lie inside its file, and each file's
// size and CRC-32 against the latest commit naming it (a difference refused unless force); where a
// field holds the change's new bytes it gets its old bytes back, where it holds the old ones it is
// left alone, and anything else refuses the whole undo. The undo is journaled like any change, with
// undo-of in its commit. When the journal ends with an undo that has not reached the game files
// (HowUndoStands), that undo is finished instead, if change is unset or the one it takes
// back, and refused otherwise; a field of it changed outside since, or a byte of its files
// outside its fields, refuses it unless force, and a forced one leaves what was changed as it
// is. Throws UndoRefused (also for the journal switched off),
// GameFileMissing, or RunTimeError for a failed file operation (after which the files and the
// journal are as before, unless the error says otherwise), 116 for a game file that is no
// longer the one at its name when the undo comes to write it. A rehearsal does every check,
// then gives the lines it would write in rehearsed, and writes nothing. approve (where set)
// sees the lines once they are known, before any is journaled or written; the finish of an
// undo's too.
UndoResult Undo(const FieldCheck& check, std::optional<std::uint32_t> change, bool force,
                UndoRun run = UndoRun::kReal, const UndoApproval& approve = {});

}  // namespace tarnwick
