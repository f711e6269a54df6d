#include "journal/apply_change.h"

#include <optional>

#include "journal/glyph_text.h"
#include "journal/journal_file.h"
#include "journal/write_change.h"

namespace tarnwick {
namespace {

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

JournalField LineOf(const FieldEdit& edit, std::vector<std::uint8_t> old_bytes) {
  JournalField line;
  line.file = edit.file->FoundName();
  line.record = edit.record;
  line.code = GlyphText(edit.code);
  line.label = GlyphText(Trimmed(edit.label));
  line.position = edit.position;
  line.old_value = GlyphText(edit.show(old_bytes));
  line.new_value = GlyphText(edit.show(edit.new_bytes));
  line.old_bytes = std::move(old_bytes);
  line.new_bytes = edit.new_bytes;
  return line;
}

}  // namespace

ChangeResult ApplyChange(std::span<const FieldEdit> edits) {
  std::optional<JournalLock> journal;
  if (JournalEnabled()) journal.emplace(true);

  std::vector<PendingField> fields;
  for (const FieldEdit& edit : edits) {
    std::vector<std::uint8_t> old_bytes = edit.file->ReadAt(edit.position, edit.new_bytes.size());
    if (edit.only_where && !edit.only_where(old_bytes)) continue;
    fields.push_back({edit.file, LineOf(edit, std::move(old_bytes))});
  }

  ChangeResult result;
  if (journal) result.warning = journal->Contents().warning;
  if (fields.empty()) return result;
  result.number = WriteChange(journal ? &*journal : nullptr, fields, std::nullopt);
  result.fields_written = fields.size();
  return result;
}

}  // namespace tarnwick
