#include "change/change_plan.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "change/mirrored_edits.h"
#include "journal/game_turn.h"
#include "journal/journal_file.h"
#include "journal/raw_bytes.h"
#include "journal/unfinished_undo.h"
#include "records/record_place.h"
#include "text/glyph_text.h"

namespace tarnwick {
namespace {

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The records the edits name, read once: for each file, one read from the first byte of a
// record named to the last.
class RecordsRead {
 public:
  explicit RecordsRead(std::span<const Edit> edits) : spans_(SpansOf(edits)) {}

  void Read(std::span<const Edit> edits) {
    for (auto& [file, span] : spans_) span.bytes = file->ReadAt(span.start, span.end - span.start);
    // A record of blocks is gathered into one run of bytes, as the other kinds' lie.
    for (const Edit& edit : edits) {
      if (OneRun(*edit.layout)) continue;
      const Span& span = spans_.at(edit.file);
      gathered_.try_emplace({edit.file, edit.record},
                            RecordFrom(*edit.layout, edit.record, span.bytes, span.start));
    }
  }

  std::span<const std::uint8_t> Record(const Edit& edit) const {
    if (!OneRun(*edit.layout)) return gathered_.at({edit.file, edit.record});
    const Span& span = spans_.at(edit.file);
    return std::span(span.bytes)
        .subspan(RecordPosition(*edit.layout, edit.record) - span.start,
                 static_cast<std::size_t>(edit.layout->record_size));
  }

  // The bytes read, handed to the plan's writes for the bytes between its fields; the records
  // are not looked at again.
  void HandOver(std::vector<ReadBytes>& read) {
    for (auto& [file, span] : spans_) read.push_back({file, span.start, std::move(span.bytes)});
  }

  // Stops as the read would, before anything is read, where a record the edits name is cut
  // short by the end of its file.
  void RequireWhole() const {
    for (const auto& [file, span] : spans_) {
      const std::uint32_t size = file->Size();
      if (span.end > size)
        file->ReadAt(std::max(size, span.start), span.end - std::max(size, span.start));
    }
  }

 private:
  struct Span {
    std::uint32_t start;
    std::uint32_t end;
    std::vector<std::uint8_t> bytes;
  };

  static std::map<ByteFile*, Span> SpansOf(std::span<const Edit> edits) {
    std::map<ByteFile*, Span> spans;
    const auto reach = [&spans](const Edit& edit, std::uint32_t start, std::uint32_t end) {
      const auto [span, first] = spans.try_emplace(edit.file, Span{start, end, {}});
      if (!first) {
        span->second.start = std::min(span->second.start, start);
        span->second.end = std::max(span->second.end, end);
      }
    };
    for (const Edit& edit : edits) {
      if (OneRun(*edit.layout)) {
        const std::uint32_t start = RecordPosition(*edit.layout, edit.record);
        reach(edit, start, start + static_cast<std::uint32_t>(edit.layout->record_size));
        continue;
      }
      for (const RecordBlock& block : BlocksOf(*edit.layout)) {
        const std::uint32_t start = BytePosition(*edit.layout, edit.record, block.at);
        reach(edit, start, start + static_cast<std::uint32_t>(block.length));
      }
    }
    return spans;
  }

  std::map<ByteFile*, Span> spans_;
  std::map<std::pair<ByteFile*, std::int32_t>, std::vector<std::uint8_t>> gathered_;
};

std::vector<FieldPiece> PiecesOf(const Edit& edit) {
  return FieldPieces(*edit.layout, edit.record, edit.row->spec.offset,
                     static_cast<std::int16_t>(edit.value.bytes.size()));
}

// The one piece of an edit of a record that lies in one run, with no list made: a change of a
// fleet has thousands.
std::optional<FieldPiece> OnePiece(const Edit& edit) {
  const bool inside =
      edit.row->spec.offset >= 0 &&
      edit.row->spec.offset + std::ssize(edit.value.bytes) <= edit.layout->record_size;
  if (!OneRun(*edit.layout) || !inside) return std::nullopt;
  return FieldPiece{
      RecordPosition(*edit.layout, edit.record) + static_cast<std::uint32_t>(edit.row->spec.offset),
      0, static_cast<std::int16_t>(edit.value.bytes.size())};
}

// The journal lines of the edits. One field written into many records gives lines that differ
// only in the record, the position and the old value, so the rest is made once for each field
// and value (a field, named by its code and label, is always shown one way), kept by row: a
// delete of a fleet writes the same rows of record after record.
class Lines {
 public:
  // One line a piece of the field: a field across blocks is written as one run a block, each
  // showing the whole field's values.
  void Add(const Edit& edit, std::span<const std::uint8_t> old_bytes, ChangeFields& fields) {
    Common& known = common_[edit.row];
    if (known.from == nullptr || known.from->file != edit.file || known.from->code != edit.code ||
        known.from->label != edit.label || known.from->value.bytes != edit.value.bytes) {
      if (edit.file != named_) {
        named_ = edit.file;
        name_ = edit.file->GameName();
      }
      known.line.file = name_;
      known.line.code = GlyphText(edit.code);
      known.line.label = GlyphText(Trimmed(edit.label));
      known.line.new_value = GlyphText(ValueText(*edit.row, edit.value.bytes));
    }
    known.from = &edit;
    JournalField line = known.line;
    line.record = edit.record;
    line.old_value = GlyphText(ValueText(*edit.row, old_bytes));
    if (const std::optional<FieldPiece> piece = OnePiece(edit)) {
      line.position = piece->position;
      line.old_bytes.assign(old_bytes.begin(), old_bytes.end());
      line.new_bytes = edit.value.bytes;
      fields.lines.push_back(std::move(line));
      fields.files.push_back(edit.file);
      return;
    }
    for (const FieldPiece& piece : PiecesOf(edit)) {
      const auto from = static_cast<std::size_t>(piece.from);
      const auto length = static_cast<std::size_t>(piece.length);
      line.position = piece.position;
      line.old_bytes.assign(old_bytes.begin() + from, old_bytes.begin() + from + length);
      line.new_bytes.assign(edit.value.bytes.begin() + static_cast<std::ptrdiff_t>(from),
                            edit.value.bytes.begin() + static_cast<std::ptrdiff_t>(from + length));
      fields.lines.push_back(line);
      fields.files.push_back(edit.file);
    }
  }

 private:
  struct Common {
    const Edit* from = nullptr;  // the edit it was made of, which outlives the plan's making
    JournalField line;
  };
  std::unordered_map<const RecordField*, Common> common_;
  const ByteFile* named_ = nullptr;
  std::string name_;
};

// Two edits that share a byte would both be journaled with the bytes from before either, and
// the later line's old bytes would be false: no undo could ever pass it. Refused whatever
// fields or raw bytes they are, before anything is journaled or written, naming the first
// that meets one before it.
void RefuseShared(std::span<const Edit> edits, std::span<const RawEdit> raw) {
  std::map<std::pair<ByteFile*, std::uint32_t>, std::uint32_t> ends;  // by file and first byte
  const auto claim = [&ends](ByteFile* file, std::uint32_t start, std::uint32_t end) {
    const auto next = ends.lower_bound({file, start});
    const bool meets_next =
        next != ends.end() && next->first.first == file && next->first.second < end;
    const bool meets_last = next != ends.begin() && std::prev(next)->first.first == file &&
                            std::prev(next)->second > start;
    if (meets_next || meets_last) return false;
    ends.emplace(std::pair{file, start}, end);
    return true;
  };
  for (const Edit& edit : edits) {
    for (const FieldPiece& piece : PiecesOf(edit)) {
      if (!claim(edit.file, piece.position,
                 piece.position + static_cast<std::uint32_t>(piece.length))) {
        throw std::logic_error("two edits of one change write the same bytes of " +
                               edit.file->GameName() + " (" + edit.code + " of record " +
                               std::to_string(edit.record) + ")");
      }
    }
  }
  for (const RawEdit& bytes : raw) {
    if (!claim(bytes.file, bytes.position,
               bytes.position + static_cast<std::uint32_t>(bytes.bytes.size()))) {
      throw std::logic_error("two edits of one change write the same bytes of " +
                             bytes.file->GameName() + " (byte " + std::to_string(bytes.position) +
                             ")");
    }
  }
}

// The plan with the raw bytes that differ from what their file holds now, read now; a run
// past the end of its file stops with RunTimeError 100 before anything is journaled.
Plan WithRawBytes(Plan plan, std::span<const RawEdit> raw) {
  for (const RawEdit& bytes : raw) {
    const std::vector<std::uint8_t> now = bytes.file->ReadAt(bytes.position, bytes.bytes.size());
    if (now == bytes.bytes) continue;
    for (JournalField& line :
         RawBytesLines(bytes.file->GameName(), bytes.position, now, bytes.bytes)) {
      plan.fields.lines.push_back(std::move(line));
      plan.fields.files.push_back(bytes.file);
    }
  }
  return plan;
}

// The same, looked for in the pieces sorted by place: only a change whose edits do share a
// byte is looked at again one by one, to be named as above.
void RequireDisjoint(std::span<const Edit> edits, std::span<const RawEdit> raw = {}) {
  struct Reach {
    const ByteFile* file;
    std::uint32_t start;
    std::uint32_t end;
    auto operator<=>(const Reach&) const = default;
  };
  std::vector<Reach> reaches;
  reaches.reserve(edits.size() + raw.size());
  const auto add = [&reaches](const Edit& edit, const FieldPiece& piece) {
    reaches.push_back(
        {edit.file, piece.position, piece.position + static_cast<std::uint32_t>(piece.length)});
  };
  for (const Edit& edit : edits) {
    if (const std::optional<FieldPiece> piece = OnePiece(edit)) {
      add(edit, *piece);
      continue;
    }
    for (const FieldPiece& piece : PiecesOf(edit)) add(edit, piece);
  }
  for (const RawEdit& bytes : raw) {
    reaches.push_back({bytes.file, bytes.position,
                       bytes.position + static_cast<std::uint32_t>(bytes.bytes.size())});
  }
  // A fleet's edits mostly come in the order of their places already.
  if (!std::ranges::is_sorted(reaches)) std::ranges::sort(reaches);
  for (std::size_t i = 1; i < reaches.size(); ++i) {
    if (reaches[i].file == reaches[i - 1].file && reaches[i].start < reaches[i - 1].end) {
      RefuseShared(edits, raw);
      return;
    }
  }
}

// The plan of the edits from their records, read now.
Plan PlanFrom(std::span<const Edit> edits, RecordsRead& records) {
  records.Read(edits);
  Lines lines;
  Plan plan;
  plan.fields.lines.reserve(edits.size());
  plan.fields.files.reserve(edits.size());
  std::map<std::pair<ByteFile*, std::int32_t>, std::size_t> planned;  // in plan.records
  std::size_t last = 0;  // in plan.records, of last_file (none yet while that is null)
  const ByteFile* last_file = nullptr;
  for (const Edit& edit : edits) {
    const std::span<const std::uint8_t> record = records.Record(edit);
    if (edit.only_where && !edit.only_where(edit.record, record)) continue;
    const auto offset = static_cast<std::size_t>(edit.row->spec.offset);
    const std::span<const std::uint8_t> old_bytes = record.subspan(offset, edit.value.bytes.size());
    if (std::equal(old_bytes.begin(), old_bytes.end(), edit.value.bytes.begin(),
                   edit.value.bytes.end())) {
      continue;
    }
    lines.Add(edit, old_bytes, plan.fields);
    // A record's edits mostly come together: the last record planned is looked at first.
    if (last_file != edit.file || plan.records[last].record != edit.record) {
      const auto [at, first] = planned.try_emplace({edit.file, edit.record}, plan.records.size());
      if (first) {
        plan.records.push_back({edit.layout,
                                edit.record,
                                {record.begin(), record.end()},
                                {record.begin(), record.end()},
                                {}});
      }
      last = at->second;
      last_file = edit.file;
    }
    PlannedRecord& changed = plan.records[last];
    std::copy(edit.value.bytes.begin(), edit.value.bytes.end(),
              changed.after.begin() + static_cast<std::ptrdiff_t>(offset));
    changed.changed.push_back(edit.row);
  }
  records.HandOver(plan.fields.read);
  return plan;
}

// The plan with the edits that keep the copies of its mirrored fields in step, planned from
// their own records, read now. A copy's field the change's own edits write (apply given both
// files' records) is theirs: two edits of the same bytes would journal false old bytes.
Plan WithMirrors(Plan plan, std::span<const Edit> edits, const MirrorFile& mirror) {
  std::vector<Edit> mirrored = MirroredEdits(plan.records, mirror);
  if (mirrored.empty()) return plan;
  // The change's own edits of the copies' files, looked up by field: a change of a fleet has
  // thousands of edits and of copies.
  std::vector<const ByteFile*> copy_files;
  for (const Edit& copy : mirrored) {
    if (std::ranges::find(copy_files, copy.file) == copy_files.end()) {
      copy_files.push_back(copy.file);
    }
  }
  std::set<std::tuple<const ByteFile*, std::int32_t, const RecordField*>> own;
  for (const Edit& edit : edits) {
    if (std::ranges::find(copy_files, edit.file) != copy_files.end()) {
      own.emplace(edit.file, edit.record, edit.row);
    }
  }
  std::erase_if(mirrored, [&own](const Edit& copy) {
    return own.contains({copy.file, copy.record, copy.row});
  });
  if (mirrored.empty()) return plan;
  RequireDisjoint(mirrored);
  RecordsRead records(mirrored);
  records.RequireWhole();
  Plan copies = PlanFrom(mirrored, records);
  std::ranges::move(copies.fields.lines, std::back_inserter(plan.fields.lines));
  std::ranges::move(copies.fields.files, std::back_inserter(plan.fields.files));
  std::ranges::move(copies.fields.read, std::back_inserter(plan.fields.read));
  std::ranges::move(copies.records, std::back_inserter(plan.records));
  return plan;
}

// The journal, locked for a change; left empty when it is off.
void Lock(std::optional<JournalLock>& journal) {
  if (!JournalEnabled()) return;
  journal.emplace(true);
  RefuseBehindAnUnfinishedUndo(*journal);
}

// The plan, approved, journaled (where the journal is on) and written; a rehearsal stops
// after the last check, before the first write.
ChangeResult Made(std::optional<JournalLock>& journal, Plan plan, const Approval& approve,
                  Run run) {
  // The approval's turns that are in and the journal's turn come of one read.
  const NextTurnHeld next_turn;
  plan.journal = journal ? &*journal : nullptr;
  if (approve) approve(plan);
  ChangeResult result;
  if (journal) result.warning = journal->Tail().warning;
  if (plan.fields.lines.empty()) return result;
  if (run == Run::kRehearsal) {
    RequireWritable(journal ? &*journal : nullptr, plan.fields);
    result.rehearsed = std::move(plan.fields.lines);
    return result;
  }
  result.fields_written = plan.fields.lines.size();
  result.number = WriteChange(journal ? &*journal : nullptr, std::move(plan.fields), std::nullopt);
  return result;
}

}  // namespace

ChangeResult MakeChange(std::span<const Edit> edits, const Approval& approve, Run run,
                        const MirrorFile& mirror) {
  // Edits that share a byte, or a record cut short, stop the change before the journal is made
  // or touched.
  RequireDisjoint(edits);
  RecordsRead records(edits);
  records.RequireWhole();
  std::optional<JournalLock> journal;
  Lock(journal);
  return Made(journal, WithMirrors(PlanFrom(edits, records), edits, mirror), approve, run);
}

ChangeResult MakeChange(const EditsDecided& decide, const Approval& approve, Run run,
                        const MirrorFile& mirror) {
  std::optional<JournalLock> journal;
  Lock(journal);
  const DecidedEdits decided = decide();
  const std::vector<Edit>& edits = decided.edits;
  RequireDisjoint(edits, decided.raw);
  RecordsRead records(edits);
  records.RequireWhole();
  const MirrorFile& copies = decided.copies_as_given ? MirrorFile{} : mirror;
  return Made(journal,
              WithRawBytes(WithMirrors(PlanFrom(edits, records), edits, copies), decided.raw),
              approve, run);
}

}  // namespace tarnwick
