#include "journal/apply_change.h"

#include <memory>
#include <optional>

#include "journal/cut_short.h"
#include "journal/field_reader.h"
#include "journal/journal_file.h"
#include "journal/write_change.h"
#include "text/glyph_text.h"

namespace tarnwick {
namespace {

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The journal lines of the edits. One field written into many records gives lines that differ
// only in the record, the position and the old value, so the rest is made once for a run of
// edits of the same field (a field, named by its code and label, is always shown one way).
class Lines {
 public:
  JournalField Of(const FieldEdit& edit, std::vector<std::uint8_t> old_bytes) {
    if (last_ == nullptr || last_->file != edit.file || last_->code != edit.code ||
        last_->label != edit.label || last_->new_bytes != edit.new_bytes) {
      common_.file = edit.file->FoundName();
      common_.code = GlyphText(edit.code);
      common_.label = GlyphText(Trimmed(edit.label));
      common_.new_value = GlyphText(edit.show(edit.new_bytes));
      common_.new_bytes = edit.new_bytes;
    }
    last_ = &edit;
    JournalField line = common_;
    line.record = edit.record;
    line.position = edit.position;
    line.old_value = GlyphText(edit.show(old_bytes));
    line.old_bytes = std::move(old_bytes);
    return line;
  }

 private:
  const FieldEdit* last_ = nullptr;
  JournalField common_;
};

// An undo cut short is finished by the next undo, which finds it only as the journal's last
// change: no change may come after it meanwhile.
void RefuseBehindAnUnfinishedUndo(const JournalLock& journal) {
  const JournalTail& tail = journal.Tail();
  if (!tail.last || !tail.last->undo_of) return;
  GameFilesForReading files;
  if (!HowUndoStands(*tail.last, files.Opener()).not_reached) return;
  const JournalReader& reader = journal.Reader();
  throw MalformedJournal(
      reader.Name(), reader.LineNumberAt(tail.last_commit.start),
      "change " + std::to_string(tail.last->number) +
          ", an undo, has not reached the game files: tarnwick undo finishes it");
}

}  // namespace

ChangeResult ApplyChange(std::span<const FieldEdit> edits) {
  std::optional<JournalLock> journal;
  if (JournalEnabled()) {
    journal.emplace(true);
    RefuseBehindAnUnfinishedUndo(*journal);
  }

  FieldReader old;
  Lines lines;
  std::vector<PendingField> fields;
  fields.reserve(edits.size());
  for (const FieldEdit& edit : edits) {
    std::vector<std::uint8_t> old_bytes =
        old.Read(*edit.file, edit.position, edit.new_bytes.size());
    if (edit.only_where && !edit.only_where(old_bytes)) continue;
    fields.push_back({edit.file, lines.Of(edit, std::move(old_bytes))});
  }

  ChangeResult result;
  if (journal) result.warning = journal->Tail().warning;
  if (fields.empty()) return result;
  result.fields_written = fields.size();
  result.number = WriteChange(journal ? &*journal : nullptr, std::move(fields), std::nullopt);
  return result;
}

}  // namespace tarnwick
