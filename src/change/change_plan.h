// The one way from values to bytes: a change planned from its edits, then rehearsed or made,
// by the same code, so that a dry run and the real run cannot differ.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "files/byte_file.h"
#include "journal/write_change.h"
#include "records/record_layout.h"
#include "rules/field_value.h"

namespace tarnwick {

// Which records an edit writes, by the record's bytes as they are (the amorphous natives, a
// command's --where); unset, every record it names.
using OnlyWhere = std::function<bool(std::int32_t record, std::span<const std::uint8_t> bytes)>;

// One field of one record to set, as a screen, the command line or a bulk change asks for it.
// Edits of one change must not share a byte: planning them throws std::logic_error.
struct Edit {
  ByteFile* file;  // the record's game file, open for reading and writing
  const RecordLayout* layout;
  std::int32_t record;  // from 1; for truehull.dat, the race
  const RecordField* row;
  std::string code;   // as typed ("H05"), a key, or a race list's slot: the journal's code
  std::string label;  // the "EDITING " text; the journal keeps it trimmed
  FieldValue value;   // what the field's rule made of the value typed
  OnlyWhere only_where = {};
};

// Bytes of a game file that lie in no record's field (a header, a specification or names file,
// nextturn.hst), given as they are to be: a restore's. Journaled as raw bytes lines
// (RawBytesLines), the run written with one call.
struct RawEdit {
  ByteFile* file;  // open for reading and writing
  std::uint32_t position;
  std::vector<std::uint8_t> bytes;
};

// A record as a change finds it and would leave it.
struct PlannedRecord {
  const RecordLayout* layout;
  std::int32_t record;
  std::vector<std::uint8_t> before;
  std::vector<std::uint8_t> after;
  std::vector<const RecordField*> changed;  // the rows whose bytes the change alters
};

// What a change writes: each field whose record passes and whose bytes the change alters,
// with its journal line, and each record it alters.
struct Plan {
  ChangeFields fields;
  std::vector<PlannedRecord> records;
  // The journal the change holds the lock of, for an approval that reads its changes; null
  // with the journal off.
  const JournalLock* journal = nullptr;
};

// Looks at a plan before anything of it is journaled or written, and may stop it by throwing.
using Approval = std::function<void(const Plan& plan)>;

struct ChangeResult {
  std::uint32_t number = 0;  // the change's number; 0 when nothing was journaled
  std::size_t fields_written = 0;
  std::string warning;  // a torn tail of the journal that was cut off; empty when none
  // What a rehearsal would have written; empty after a real run.
  std::vector<JournalField> rehearsed;
};

// The game's open file of a kind a change copies fields into (a ship's place and owner into
// shipxy.hst: the description's mirrors), or null where the game has none.
using MirrorFile = std::function<ByteFile*(const RecordLayout& layout)>;

// How far MakeChange goes: the whole way, or (a dry run) through every check of the real run
// to the point before the first byte is journaled or written.
enum class Run { kReal, kRehearsal };

// Under the journal's lock: plans the change (each edit's record read once, the records of one
// file with one read; a record cut short by the end of its file stops with RunTimeError 100),
// has approve (where set) look at the plan, then journals it, writes and flushes its fields
// (WriteChange, which takes a failed write back). A journal that cannot be used, or that ends with
// an undo not yet in the game files (022), and a game file no longer the one at its name (116:
// replaced, removed or renamed away by another program), throw RunTimeError before any game file is
// touched. A change that alters no byte is not journaled. With the journal off (JournalEnabled),
// the same without a journal. A rehearsal makes every one of those checks, holds the same lock, and
// gives the journal lines it would write in rehearsed, with nothing journaled or written.
// Where mirror is set, the plan takes in the edits that keep each mirrored field's copy in step
// (mirrored_edits.h), read and written with the rest, in the same change.
ChangeResult MakeChange(std::span<const Edit> edits, const Approval& approve = {},
                        Run run = Run::kReal, const MirrorFile& mirror = {});

// What a change that decides writes: edits of fields, and raw bytes beside them, none sharing a
// byte with another (std::logic_error).
struct DecidedEdits {
  // Not explicit: most changes decide fields alone.
  DecidedEdits(std::vector<Edit> field_edits, std::vector<RawEdit> raw_edits = {})
      : edits(std::move(field_edits)), raw(std::move(raw_edits)) {}
  std::vector<Edit> edits;
  std::vector<RawEdit> raw;
  // The edits give every mirrored copy as it is to be (a restore's, from a snapshot): none is
  // kept in step with its field.
  bool copies_as_given = false;
};

// The edits of a change that decides from the records' bytes what to write (a free record, a
// base that is there or not, the ships that name one removed): made from the files as they are
// when called, and may stop the change by throwing. Raw bytes that already hold what they are
// to be are left out, as fields are; one past the end of its file stops the change with
// RunTimeError 100.
using EditsDecided = std::function<DecidedEdits()>;

// The same for a change that decides: decide is called under the journal's lock, so that the
// decision and the write share one read and no other change comes between them; a rehearsal
// decides under the lock too.
ChangeResult MakeChange(const EditsDecided& decide, const Approval& approve = {},
                        Run run = Run::kReal, const MirrorFile& mirror = {});

}  // namespace tarnwick
