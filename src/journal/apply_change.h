// Making a journaled change: the one call through which the editors and the command line
// write a game file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "files/byte_file.h"

namespace tarnwick {

// How the screen shows a field that holds these bytes, as CP437 text: the temperature as
// shown, signed words signed, text as its bytes.
using ShowField = std::function<std::string(std::span<const std::uint8_t> bytes)>;

// One field of one record to write. Fields of one change must not overlap.
struct FieldEdit {
  ByteFile* file;       // an open game file
  std::int32_t record;  // for truehull.dat: the race
  std::string code;     // as typed
  // What the "EDITING " line shows after "EDITING " (for one record, the code and the label);
  // trimmed for the journal.
  std::string label;
  std::uint32_t position;               // the field's first byte in the file
  std::vector<std::uint8_t> new_bytes;  // the whole field
  ShowField show;                       // required: gives the old and new value's text
  // When set, the field is written only where its old bytes pass (the amorphous natives).
  std::function<bool(std::span<const std::uint8_t> old_bytes)> only_where;
};

struct ChangeResult {
  std::uint32_t number = 0;  // the change's number; 0 when nothing was journaled
  std::size_t fields_written = 0;
  std::string warning;  // a torn tail of the journal that was cut off; empty when none
};

// Under the journal's lock: reads every field's old bytes (RunTimeError 100 for a field past
// the end of its file), journals the change and flushes the journal, writes each field with
// one positioned write, flushes the files, then releases the lock. A journal that cannot be
// opened, locked, read, written or flushed throws RunTimeError before any game file is touched,
// and so does a journal that ends with an undo that has not reached the game files (022: the
// next undo finishes it), and so does a game file that is no longer the one at its name (116:
// replaced, removed or renamed away by another program). A game file write or flush that fails
// takes the change back, its journal lines too, before the RunTimeError goes on; only when that
// fails too does the change stay as a crash would leave it, and the error says so. A change
// that writes no field is not journaled. With the journal off (JournalEnabled), the same reads,
// checks, writes and flushes without a journal.
ChangeResult ApplyChange(std::span<const FieldEdit> edits);

}  // namespace tarnwick
