#include <optional>
#include <string>
#include <vector>

#include "cli/change_name.h"
#include "cli/command_modes.h"
#include "cli/exit_status.h"
#include "cli/record_arguments.h"
#include "files/standard_output.h"
#include "formats/json_writer.h"
#include "journal/changes_backwards.h"
#include "journal/cut_short.h"
#include "journal/game_turn.h"
#include "journal/journal_view.h"
#include "records/field_keys.h"
#include "records/record_kinds.h"
#include "records/record_layout.h"
#include "records/record_place.h"
#include "text/glyph_text.h"

namespace tarnwick {

namespace {

// The fields a change's line shows before it says how many more there are.
constexpr std::size_t kFieldsShown = 3;

// Raw bytes by their place in the file, with no record: "nextturn.hst byte 18 0e00 -> 0f00".
std::string FieldText(const JournalField& field) {
  if (field.raw) {
    return CheckedGlyphText(field.file) + " byte " + std::to_string(field.position) + " " +
           field.old_value + " -> " + field.new_value;
  }
  return CheckedGlyphText(field.file) + " " + std::to_string(field.record) + " " +
         CheckedGlyphText(field.code) + " " + CheckedGlyphText(field.old_value) + " -> " +
         CheckedGlyphText(field.new_value);
}

// How far a change has reached the game files. Only the journal's last change can be short of
// them: any writer after it finishes or refuses.
enum class Reached {
  kWritten,
  kBeingWritten,  // not all in the files while its writer holds the journal's lock
  kCutShort,      // not all in the files, and no writer at it
};

// What became of a change, as far as the journal and its files tell.
struct Fate {
  std::optional<std::uint32_t> taken_back_by;
  Reached reached = Reached::kWritten;
  Reached taken_back = Reached::kWritten;  // of the undo that took it back, the last change
};

std::string StateName(Reached reached) {
  switch (reached) {
    case Reached::kBeingWritten:
      return "being written";
    case Reached::kCutShort:
      return "cut short";
    case Reached::kWritten:
      break;
  }
  return "written";
}

// The turn the change was made in, where one was recorded, then what became of it.
std::string Note(const JournalChange& change, const Fate& fate) {
  std::string note;
  if (change.undo_of) note = "undo of " + std::to_string(*change.undo_of);
  if (fate.taken_back_by) note = "taken back by " + std::to_string(*fate.taken_back_by);
  if (fate.taken_back == Reached::kBeingWritten) note += ", which is being written";
  if (fate.taken_back == Reached::kCutShort) note += ", which has not reached the game files";
  if (fate.reached != Reached::kWritten) {
    note += std::string(note.empty() ? "" : ", ") +
            (fate.reached == Reached::kCutShort ? "not all in the game files: cut short"
                                                : "not all in the game files yet: being written");
  }
  if (change.turn) {
    note = "turn " + std::to_string(*change.turn) + (note.empty() ? "" : ", ") + note;
  }
  return note;
}

// number, time, login, what was changed (the ships and starbases it made or removed, its first
// fields, and the count of a larger change), and what became of it, tab-separated.
std::string ChangeLine(const JournalChange& change, const Fate& fate) {
  std::string what = MadeAndRemoved(change);
  if (!what.empty()) what += ": ";
  if (change.fields.size() > 1) what += std::to_string(change.fields.size()) + " fields: ";
  for (std::size_t i = 0; i < change.fields.size() && i < kFieldsShown; ++i) {
    if (i > 0) what += "; ";
    what += FieldText(change.fields[i]);
  }
  if (change.fields.size() > kFieldsShown) what += "; ...";
  return std::to_string(change.number) + "\t" + CheckedGlyphText(change.time) + "\t" +
         CheckedGlyphText(change.login) + "\t" + what + "\t" + Note(change, fate) + "\n";
}

// The whole change: its line, then one line a field: file, record, code, label (raw bytes:
// their place), old and new value.
std::string WholeChange(const JournalChange& change, const Fate& fate) {
  std::string text = ChangeLine(change, fate);
  for (const JournalField& field : change.fields) {
    const std::string label =
        field.raw ? field.label + " from byte " + std::to_string(field.position) : field.label;
    text += CheckedGlyphText(field.file) + "\t" + std::to_string(field.record) + "\t" +
            CheckedGlyphText(field.code) + "\t" + CheckedGlyphText(label) + "\t" +
            CheckedGlyphText(field.old_value) + "\t" + CheckedGlyphText(field.new_value) + "\n";
  }
  return text;
}

// The row of a record's kind the field's bytes are when it holds a number, as show --json gives
// it; null for a text, or bytes no row of the command line reads whole.
const RecordField* NumberRow(const JournalField& field) {
  const RecordLayout* layout = FindRecordFile(field.file);
  if (layout == nullptr || field.record < 1) return nullptr;
  for (const RecordField* row : CommandRows(*layout)) {
    if (!ShowsText(*row) &&
        BytePosition(*layout, field.record, row->spec.offset) == field.position &&
        static_cast<std::size_t>(WholeWidth(*row)) == field.new_bytes.size()) {
      return row;
    }
  }
  return nullptr;
}

// A value of a field: a number where the field holds one, else the text the journal keeps.
void AddFieldValue(JsonWriter& json, std::string_view key, const RecordField* number_row,
                   const std::vector<std::uint8_t>& bytes, const std::string& text) {
  if (number_row != nullptr) {
    json.Number(key, WholeNumber(*number_row, bytes));
  } else {
    json.Text(key, CheckedGlyphText(text));
  }
}

std::string JsonChange(const JournalChange& change, const Fate& fate) {
  JsonWriter json;
  json.Number("format", 1);
  json.Number("number", change.number);
  json.Text("time", CheckedGlyphText(change.time));
  json.Text("login", CheckedGlyphText(change.login));
  json.OptionalNumber("turn", change.turn);
  json.OptionalNumber("undo_of", change.undo_of);
  json.OptionalNumber("taken_back_by", fate.taken_back_by);
  json.Boolean("in_files", fate.reached != Reached::kCutShort);
  json.Text("state", StateName(fate.reached));
  json.Number("field_count", static_cast<std::int64_t>(change.fields.size()));
  json.BeginArray("fields");
  for (const JournalField& field : change.fields) {
    json.BeginObject("");
    json.Text("file", CheckedGlyphText(field.file));
    json.Number("record", field.record);
    json.Text("code", CheckedGlyphText(field.code));
    json.Text("label", CheckedGlyphText(field.label));
    json.Number("position", field.position);
    const RecordField* number_row = NumberRow(field);
    AddFieldValue(json, "old_value", number_row, field.old_bytes, field.old_value);
    AddFieldValue(json, "new_value", number_row, field.new_bytes, field.new_value);
    json.End();
  }
  json.End();
  return json.Finish();
}

// How far the journal's last change has reached its files. The lock is looked at first: a
// writer that lets it go has written its files, or failed and taken its lines back, or died.
Reached HowLastReached(const JournalView& journal) {
  const std::optional<JournalChange>& last = journal.Tail().last;
  if (!last) return Reached::kWritten;
  const bool writer_at_it = journal.WriterHoldsLock();
  OpenFiles files(OpenFiles::Access::kReadOnly);
  if (!LastChangeCutShort(*last, files)) return Reached::kWritten;
  // A writer that came after the look (an undo of it, say) may have made it look short; such a
  // writer appends before it writes.
  journal.RequireUnchanged();
  return writer_at_it ? Reached::kBeingWritten : Reached::kCutShort;
}

// A journal that changes under log, which holds no lock, is read again from its new end this
// many times at most; then log gives what it has.
constexpr int kReadings = 10;

// The changes asked for, newest first, told over one reading of the journal or more: a reading
// after the journal changed passes over those told already, printed or not, so that none is
// told twice.
class Telling {
 public:
  Telling(const Arguments& arguments, std::optional<std::uint32_t> wanted,
          std::optional<std::uint32_t> most, std::optional<std::int32_t> turn)
      : out_(FormAsked(arguments)), wanted_(wanted), most_(most), turn_(turn) {}

  // One reading from the journal's end; JournalChanged when it changed under it.
  int FromTheEnd();
  // After the last reading the journal changed under: what was told so far.
  int WhatItHas(const JournalChanged& changed);

 private:
  // The change as the log's form tells it.
  std::string Told(const JournalChange& change, const Fate& fate) const {
    return out_.Form() == OutputForm::kJsonLines ? JsonChange(change, fate)
           : wanted_                             ? WholeChange(change, fate)
                                                 : ChangeLine(change, fate);
  }
  int Finish();

  Printout out_;  // told, not printed yet
  std::optional<std::uint32_t> wanted_;
  std::optional<std::uint32_t> most_;
  std::optional<std::int32_t> turn_;  // only the changes made in it
  std::uint32_t told_ = 0;
  std::optional<std::uint32_t> oldest_told_;
  bool warned_ = false;  // of a torn tail
};

int Telling::FromTheEnd() {
  const JournalView journal;
  if (!journal.Exists()) return Finish();
  if (!warned_ && !journal.Tail().warning.empty()) {
    PrintError("tarnwick: " + journal.Tail().warning + "\n");
    warned_ = true;
  }
  const std::optional<JournalChange>& last = journal.Tail().last;
  const Reached last_reached = HowLastReached(journal);

  ChangesBackwards changes(journal.Reader(), journal.Tail().committed_end);
  while (const JournalCommit* commit = journal.Reading([&] { return changes.Previous(); })) {
    const std::uint32_t number = commit->change.number;
    if (oldest_told_ && number >= *oldest_told_) continue;
    if (wanted_ && number != *wanted_) continue;
    if (turn_ && commit->change.turn != turn_) continue;
    const JournalChange change = journal.Reading([&] { return changes.Whole(); });
    Fate fate{changes.TakenBackBy()};
    if (last && number == last->number) fate.reached = last_reached;
    if (last && last->undo_of == number) fate.taken_back = last_reached;
    out_.Add(Told(change, fate));
    ++told_;
    oldest_told_ = number;
    if (wanted_ || (most_ && told_ == *most_)) break;
    if (!out_.PrintPiece()) return exit_status::kDone;
  }
  return Finish();
}

int Telling::WhatItHas(const JournalChanged& changed) {
  PrintError("tarnwick: " + std::string(changed.what()) + ", " + std::to_string(kReadings) +
             " times over; older changes are left out.\n");
  out_.Print();
  return exit_status::kDone;
}

int Telling::Finish() {
  if (wanted_ && told_ == 0) {
    throw CommandRefusal(exit_status::kUndoRefused,
                         "Change " + std::to_string(*wanted_) + " is not in the journal.");
  }
  out_.Print();
  return exit_status::kDone;
}

}  // namespace

int RunLog(const Arguments& arguments) {
  const std::vector<std::string>& words = arguments.words;
  if (words.size() > 2) throw UsageError("log takes at most one change number");
  std::optional<std::uint32_t> wanted;
  if (words.size() == 2) wanted = ParseOneOrMore(words[1], "a change number");
  std::optional<std::uint32_t> most;
  if (!arguments.max_count.empty()) most = ParseOneOrMore(arguments.max_count.back(), "a count");
  std::optional<std::int32_t> turn;
  if (!arguments.turn.empty()) {
    if (wanted) throw UsageError("log takes a change number or --turn, not both");
    turn = ParseCount(arguments.turn.back(), 1, kLastTurn, "a turn");
  }
  Telling telling(arguments, wanted, most, turn);
  for (int reading = 1;; ++reading) {
    try {
      return telling.FromTheEnd();
    } catch (const JournalChanged& changed) {
      if (reading == kReadings) return telling.WhatItHas(changed);
    }
  }
}

}  // namespace tarnwick
