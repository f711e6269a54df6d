#include "journal/apply_change.h"

#include <map>
#include <optional>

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

// Each file's bytes as the change finds them, read with one call: a change to every planet
// would otherwise read each field's old bytes on its own.
class OldBytes {
 public:
  std::vector<std::uint8_t> Of(const FieldEdit& edit) {
    auto found = files_.find(edit.file);
    if (found == files_.end()) {
      found = files_.emplace(edit.file, edit.file->ReadAt(0, edit.file->Size())).first;
    }
    const std::vector<std::uint8_t>& bytes = found->second;
    const std::size_t end = edit.position + edit.new_bytes.size();
    // A field past the end is read on its own, which fails as it should.
    if (end > bytes.size()) return edit.file->ReadAt(edit.position, edit.new_bytes.size());
    return {bytes.begin() + edit.position, bytes.begin() + static_cast<std::ptrdiff_t>(end)};
  }

 private:
  std::map<const ByteFile*, std::vector<std::uint8_t>> files_;
};

}  // namespace

ChangeResult ApplyChange(std::span<const FieldEdit> edits) {
  std::optional<JournalLock> journal;
  if (JournalEnabled()) journal.emplace(true);

  OldBytes old;
  Lines lines;
  std::vector<PendingField> fields;
  fields.reserve(edits.size());
  for (const FieldEdit& edit : edits) {
    std::vector<std::uint8_t> old_bytes = old.Of(edit);
    if (edit.only_where && !edit.only_where(old_bytes)) continue;
    fields.push_back({edit.file, lines.Of(edit, std::move(old_bytes))});
  }

  ChangeResult result;
  if (journal) result.warning = journal->Contents().warning;
  if (fields.empty()) return result;
  result.fields_written = fields.size();
  result.number = WriteChange(journal ? &*journal : nullptr, std::move(fields), std::nullopt);
  return result;
}

}  // namespace tarnwick
