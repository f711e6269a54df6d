// restore: a snapshot's bytes put back into the game as one change of the journal, field by
// field and, where they lie in no field, as raw bytes, so that undo gives back every byte it
// wrote.
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "change/field_edits.h"
#include "cli/command_change.h"
#include "cli/command_modes.h"
#include "cli/exit_status.h"
#include "cli/missing_file.h"
#include "cli/snapshot_folder.h"
#include "cli/whole_records.h"
#include "files/open_files.h"
#include "files/standard_output.h"
#include "game/game.h"
#include "records/record_kinds.h"
#include "records/record_place.h"
#include "text/glyph_text.h"
#include "text/quoted.h"

namespace tarnwick {

namespace {

struct KeptFile {
  const FileDigest* digest;
  std::vector<std::uint8_t> bytes;
};

// Each copy of the snapshot, held to its manifest's size and CRC-32.
std::vector<KeptFile> CheckedCopies(const Snapshot& snapshot) {
  std::vector<KeptFile> copies;
  for (const FileDigest& digest : snapshot.files) {
    std::optional<std::vector<std::uint8_t>> bytes =
        WholeFile(SnapshotPath(snapshot.name) + "/" + digest.name);
    if (!bytes || bytes->size() != digest.size || Crc32(*bytes) != digest.crc) {
      throw CommandRefusal(exit_status::kUndoRefused,
                           "the snapshot " + Quoted(snapshot.name) + " is damaged: its " +
                               CheckedGlyphText(digest.name) + " is not as its manifest says");
    }
    copies.push_back({&digest, std::move(*bytes)});
  }
  return copies;
}

// Equal bytes fewer than this between two that differ are written with them, as they are: one
// journal line in place of many short ones.
constexpr std::size_t kEqualBytesTakenIn = 8;

// The edits that give the record file the copy's bytes in its records' fields, each field that
// differs written whole; covered marks every byte of those fields, differing or not.
std::vector<Edit> FieldsBack(ByteFile& file, const RecordLayout& layout,
                             const std::vector<std::uint8_t>& now,
                             const std::vector<std::uint8_t>& kept, std::vector<bool>& covered) {
  std::vector<Edit> edits;
  const std::vector<const RecordField*> rows = WrittenRows(layout);
  // A file that continues a kind numbers its records on from that kind's (extmines.hst's 501).
  const std::int32_t first = FirstRecord(layout);
  const std::int32_t past_last = first + LastWholeRecord(file, layout);
  for (std::int32_t record = first; record < past_last; ++record) {
    for (const RecordField* row : rows) {
      // A field across blocks (a password's two halves) is gathered piece by piece.
      std::vector<std::uint8_t> field;
      bool differs = false;
      for (const FieldPiece& piece :
           FieldPieces(layout, record, row->spec.offset, WholeWidth(*row))) {
        for (std::size_t byte = piece.position;
             byte < piece.position + static_cast<std::size_t>(piece.length) && byte < now.size();
             ++byte) {
          covered[byte] = true;
          differs = differs || now[byte] != kept[byte];
          field.push_back(kept[byte]);
        }
      }
      if (differs) edits.push_back(RowEdit(file, layout, record, *row, std::move(field), false));
    }
  }
  return edits;
}

// Whether the copy differs from the file in a byte of a password of a record cut short by the
// file's end: no field edit writes it, and as raw bytes it would show in hex in what log and
// --dry-run print.
bool CutPasswordDiffers(const RecordLayout& layout, std::int32_t whole,
                        const std::vector<std::uint8_t>& now,
                        const std::vector<std::uint8_t>& kept) {
  const std::int32_t first = FirstRecord(layout);
  for (std::int32_t record = first + whole; record < first + layout.record_count; ++record) {
    for (const RecordField* row : WrittenRows(layout)) {
      if (row->shown != Shown::kPassword) continue;
      for (const FieldPiece& piece :
           FieldPieces(layout, record, row->spec.offset, WholeWidth(*row))) {
        for (std::size_t byte = piece.position;
             byte < piece.position + static_cast<std::size_t>(piece.length) && byte < now.size();
             ++byte) {
          if (now[byte] != kept[byte]) return true;
        }
      }
    }
  }
  return false;
}

// The runs of the copy's bytes that differ from the file's and lie in no field covered (a
// header, a record's own number, a part past the last whole record, a file of no records).
std::vector<RawEdit> RawBack(ByteFile& file, const std::vector<std::uint8_t>& now,
                             const std::vector<std::uint8_t>& kept,
                             const std::vector<bool>& covered) {
  std::vector<RawEdit> runs;
  std::size_t at = 0;
  while (at < now.size()) {
    if (covered[at] || now[at] == kept[at]) {
      ++at;
      continue;
    }
    std::size_t past_last = at + 1;  // past the last byte of the run that differs
    for (std::size_t next = at + 1;
         next < now.size() && !covered[next] && next - past_last < kEqualBytesTakenIn; ++next) {
      if (now[next] != kept[next]) past_last = next + 1;
    }
    runs.push_back(
        {&file, static_cast<std::uint32_t>(at),
         std::vector<std::uint8_t>(kept.begin() + static_cast<std::ptrdiff_t>(at),
                                   kept.begin() + static_cast<std::ptrdiff_t>(past_last))});
    at = past_last;
  }
  return runs;
}

// What the restore leaves as it is, one line a file; a refusal unless forced.
void LeftAlone(const std::vector<std::string>& files, const std::string& name, bool force) {
  if (files.empty()) return;
  std::string said;
  for (const std::string& file : files) said += (said.empty() ? "" : "\n") + file;
  if (!force) {
    throw CommandRefusal(exit_status::kUndoRefused,
                         said + "\nnothing of the snapshot " + Quoted(name) +
                             " is restored; --force restores the other files and leaves these");
  }
  for (const std::string& file : files) PrintError("tarnwick: " + file + ": left as it is\n");
}

// The game file of that name open for a change: a kind's through the game, any other (a
// specification or names file, nextturn.hst) through others.
ByteFile* FileForRestore(Game& game, OpenFiles& others, const std::string& name) {
  const RecordLayout* layout = FindRecordFile(name);
  ByteFile* file = layout != nullptr ? game.FileForChange(*layout) : others.Find(name);
  if (file == nullptr) throw GameFileNotOpened(name, errno, OpenedFor::kChange);
  return file;
}

DecidedChange RestoreEdits(Game& game, OpenFiles& others, const Snapshot& snapshot,
                           const std::vector<KeptFile>& copies, bool force) {
  DecidedChange change;
  change.copies_as_given = true;
  std::vector<std::string> left;
  for (const KeptFile& copy : copies) {
    const std::string name = CheckedGlyphText(copy.digest->name);
    const std::optional<std::vector<std::uint8_t>> now = GameFileBytes(copy.digest->name);
    if (!now) {
      left.push_back(name + " is missing from the game; the snapshot has one of " +
                     std::to_string(copy.bytes.size()) + " bytes");
      continue;
    }
    if (now->size() != copy.bytes.size()) {
      left.push_back(name + " is " + std::to_string(now->size()) + " bytes, the snapshot's " +
                     std::to_string(copy.bytes.size()));
      continue;
    }
    if (*now == copy.bytes) continue;
    ByteFile& file = *FileForRestore(game, others, copy.digest->name);
    const RecordLayout* layout = FindRecordFile(copy.digest->name);
    if (layout != nullptr &&
        CutPasswordDiffers(*layout, LastWholeRecord(file, *layout), *now, copy.bytes)) {
      left.push_back(name + " differs in a password of a record cut short by its end");
      continue;
    }
    std::vector<bool> covered(now->size());
    if (layout != nullptr) {
      for (Edit& edit : FieldsBack(file, *layout, *now, copy.bytes, covered)) {
        change.edits.push_back(std::move(edit));
      }
    }
    for (RawEdit& run : RawBack(file, *now, copy.bytes, covered))
      change.raw.push_back(std::move(run));
  }
  LeftAlone(left, snapshot.name, force);
  return change;
}

}  // namespace

int RunRestore(const Arguments& arguments) {
  const std::vector<std::string>& words = arguments.words;
  if (words.size() != 2) throw UsageError("restore takes the name of one snapshot");
  RequirePlainName(words[1]);
  const std::optional<Snapshot> snapshot = ReadSnapshot(words[1]);
  if (!snapshot) {
    throw CommandRefusal(exit_status::kUndoRefused, "there is no snapshot " + Quoted(words[1]) +
                                                        " in " + std::string(kSnapshotsFolder));
  }
  const std::vector<KeptFile> copies = CheckedCopies(*snapshot);
  Game game;
  OpenFiles others(OpenFiles::Access::kReadWrite);
  return CarryOut([&] { return RestoreEdits(game, others, *snapshot, copies, arguments.force); },
                  arguments, game);
}

}  // namespace tarnwick
