#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "change/field_edits.h"
#include "cli/applied_input.h"
#include "cli/change_words.h"
#include "cli/command_change.h"
#include "cli/command_modes.h"
#include "cli/exit_status.h"
#include "cli/export_stamp.h"
#include "cli/missing_file.h"
#include "cli/record_forms.h"
#include "cli/shown_record.h"
#include "files/file_names.h"
#include "game/game.h"
#include "records/field_keys.h"
#include "records/record_layout.h"
#include "rules/command_entry.h"
#include "text/glyph_text.h"

namespace tarnwick {

namespace {

std::string ReadInput(const std::string& name) {
  const bool standard = name == "-";
  const int descriptor = standard ? STDIN_FILENO : open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    throw CommandRefusal(exit_status::kUsage,
                         "cannot read " + TypedText(name) + ": " + std::strerror(errno));
  }
  // A file is read whole with one call into room for all of it (the next call finds its end);
  // a pipe into room that doubles as it fills.
  struct stat status {};
  const bool sized = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
  std::string text(sized ? static_cast<std::size_t>(status.st_size) + 1 : std::size_t{65536}, '\0');
  std::size_t used = 0;
  for (;;) {
    if (used == text.size()) text.resize(text.size() * 2);
    const ssize_t count = read(descriptor, text.data() + used, text.size() - used);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      const int error = errno;
      if (!standard) close(descriptor);
      throw CommandRefusal(exit_status::kUsage,
                           "cannot read " + TypedText(name) + ": " + std::strerror(error));
    }
    if (count == 0) break;
    used += static_cast<std::size_t>(count);
  }
  if (!standard) close(descriptor);
  text.resize(used);
  return text;
}

// A kind's fields as apply names them: each shown row, by its key (a storage slot's key is
// its code, a race list's its slot), and the keys show derives (names, places) that apply
// passes by.
struct KindFields {
  std::vector<const RecordField*> rows;
  std::map<std::string, std::size_t, std::less<>> index;  // a row by its key
  std::vector<std::string> derived;
  const KindRecords* records = nullptr;  // as the game holds them
  // The journal's code and label of each row a value changes, made once for all its records.
  std::map<const RecordField*, std::pair<std::string, std::string>> journaled;
};

KindFields FieldsOf(const RecordLayout& layout) {
  KindFields fields;
  for (const RecordField* row : CommandRows(layout)) {
    if (!ShowsField(*row)) continue;
    fields.index.emplace(FieldKey(layout, *row), fields.rows.size());
    fields.rows.push_back(row);
  }
  for (std::string& key : RecordKeys(layout)) {
    if (key != "number" && !fields.index.contains(key)) fields.derived.push_back(std::move(key));
  }
  if (layout.named_by_slot) fields.derived.push_back("race");
  return fields;
}

// The row the value names, or null for a derived key; throws for a name the kind has not,
// naming its place in the input (made only then: a file of many records names many values).
const RecordField* NamedRow(const AppliedValue& value, const KindFields& kind,
                            const std::string& source, std::size_t line) {
  const auto found = kind.index.find(value.name);
  // A storage array's code or a race list's slot names a slot alone.
  if (found != kind.index.end() &&
      (value.by == NamedBy::kKey || kind.rows[found->second]->slot != 0)) {
    return kind.rows[found->second];
  }
  if (value.by == NamedBy::kKey &&
      std::find(kind.derived.begin(), kind.derived.end(), value.name) != kind.derived.end()) {
    return nullptr;
  }
  throw CommandRefusal(exit_status::kUsage,
                       InputPlace(source, line, value.column) + " no field has the " +
                           (value.by == NamedBy::kSlot ? "slot " : "key ") + TypedText(value.name));
}

// Whether the value is what show prints for the row's field in the record: a number as its
// digits, a text as its glyphs, less the blanks that pad it.
bool AsShown(const RecordField& row, std::span<const std::uint8_t> record,
             const std::string& value) {
  if (!HoldsField(row, record)) return false;
  const std::span<const std::uint8_t> bytes = WholeBytes(row, record);
  if (!ShowsText(row)) return value == std::to_string(WholeNumber(row, bytes));
  return WithoutTrailingBlanks(value) == WithoutTrailingBlanks(GlyphText(ValueText(row, bytes)));
}

// A spreadsheet takes a friendly code of digits for a number and drops its leading zeros: 063
// comes back as 63, which the game would hold as "63 ", another code.
bool LooksCutByASpreadsheet(const RecordField& row, const std::string& value) {
  return row.spec.kind == EntryKind::kAnyText && !value.empty() &&
         value.size() < static_cast<std::size_t>(WholeWidth(row)) &&
         value.find_first_not_of("0123456789") == std::string::npos;
}

// "6, 7 and 9".
std::string Listed(const std::vector<std::string>& words) {
  std::string text;
  for (std::size_t at = 0; at < words.size(); ++at) {
    if (at > 0) text += at + 1 == words.size() ? " and " : ", ";
    text += words[at];
  }
  return text;
}

// Where a record of the input is, and the change its export names.
struct Exported {
  std::string place;
  std::uint32_t change;
};
using ExportsByRecord = std::map<std::pair<const RecordLayout*, std::int32_t>, Exported>;

// The fields the plan changes of each exported record that a change after its export wrote:
// apply would set them back to what the export holds. One line a record that has any.
std::vector<std::string> OverwrittenSince(const ExportsByRecord& exports, const Plan& plan) {
  if (exports.empty() || plan.journal == nullptr) return {};
  const std::uint32_t oldest =
      std::min_element(exports.begin(), exports.end(), [](const auto& a, const auto& b) {
        return a.second.change < b.second.change;
      })->second.change;
  const ChangesSince since = ChangedAfter(*plan.journal, oldest);
  std::vector<std::string> lines;
  for (const PlannedRecord& record : plan.records) {
    const auto exported = exports.find({record.layout, record.record});
    if (exported == exports.end() || exported->second.change >= since.last) continue;
    const std::uint32_t change = exported->second.change;
    std::vector<std::string> keys;
    std::set<std::uint32_t> changes;
    for (const RecordField* row : record.changed) {
      const std::uint32_t start = RecordPosition(*record.layout, record.record) +
                                  static_cast<std::uint32_t>(row->spec.offset);
      const std::uint32_t end = start + static_cast<std::uint32_t>(WholeWidth(*row));
      bool changed = false;
      for (const ChangedField& field : since.fields) {
        if (field.change <= change || field.position >= end ||
            field.position + field.width <= start ||
            !SameIgnoringCase(field.file, record.layout->file_name)) {
          continue;
        }
        changed = true;
        changes.insert(field.change);
      }
      if (changed) keys.push_back(FieldKey(*record.layout, *row));
    }
    if (keys.empty()) continue;
    std::vector<std::string> numbers;
    for (const std::uint32_t number : changes) numbers.push_back(std::to_string(number));
    lines.push_back(exported->second.place + " " + std::string(record.layout->kind) + " " +
                    std::to_string(record.record) + ": " + Listed(keys) + " changed by change" +
                    (numbers.size() > 1 ? "s " : " ") + Listed(numbers) +
                    ", after the export (change " + std::to_string(change) +
                    "): apply sets back what the export holds");
  }
  return lines;
}

class Applier {
 public:
  Applier(const std::string& source, Game& game) : source_(source), game_(game) {}

  // Checks what the record names; its values are compared with the game's under the lock.
  void Add(const AppliedRecord& record) {
    const RecordLayout& layout = *record.layout;
    const std::string place = InputPlace(source_, record.line);
    const auto [first, fresh] = lines_.try_emplace({&layout, record.number}, record.line);
    if (!fresh) {
      Refuse(exit_status::kUsage, place,
             "a duplicate record: " + std::string(layout.kind) + " " +
                 std::to_string(record.number) + " is at line " + std::to_string(first->second) +
                 " already");
    }
    ByteFile& file = OpenForChange(game_, layout);
    const KindFields& kind = Kind(layout);
    if (record.number < 1 || record.number > kind.records->Whole()) {
      Refuse(exit_status::kUsage, place,
             std::string(layout.file_name) + " holds no " + std::string(layout.kind) + " " +
                 std::to_string(record.number));
    }
    Named& named = named_.emplace_back(Named{&record, &file, {}});
    if (record.change)
      exports_.emplace(std::pair(&layout, record.number), Exported{place, *record.change});
    // A field named twice, by whatever spelling, would be journaled twice from the same old
    // bytes: refused, as set refuses it.
    std::set<const RecordField*> rows;
    for (const AppliedValue& value : record.values) {
      const RecordField* row = NamedRow(value, kind, source_, record.line);
      if (row == nullptr) continue;
      if (!rows.insert(row).second) {
        Refuse(exit_status::kUsage, InputPlace(source_, record.line, value.column),
               "the field " + FieldKey(layout, *row) + " is set twice");
      }
      if (value.value) named.values.emplace_back(row, &value);
    }
  }

  // The values added that differ from the game's, as one change. A field that a change after
  // its export wrote, as the journal tells under its lock, is told as a warning, or with
  // --strict refuses the change (status 3).
  int Change(const Arguments& arguments) {
    return CarryOut(
        [this] {
          return DecidedChange{Decide(), 0};
        },
        arguments, game_, [this](const Plan& plan) { return OverwrittenSince(exports_, plan); });
  }

 private:
  // A record of the input, its file and the values it gives, each with the row it names.
  struct Named {
    const AppliedRecord* record;
    ByteFile* file;
    std::vector<std::pair<const RecordField*, const AppliedValue*>> values;
  };

  [[noreturn]] static void Refuse(int status, const std::string& place, const std::string& why) {
    throw CommandRefusal(status, place + " " + why);
  }

  // Asked for once the kind's file is open for the change, which its records are read through.
  KindFields& Kind(const RecordLayout& layout) {
    auto [known, fresh] = kinds_.try_emplace(&layout);
    if (fresh) {
      known->second = FieldsOf(layout);
      known->second.records = game_.Records(layout);
    }
    return known->second;
  }

  // The edits of every value that differs from the game: under the journal's lock, from the
  // records read there, each kind's with one read, so that a change made while this one waited
  // for the lock is compared with and never half written over.
  std::vector<Edit> Decide() {
    std::map<const RecordLayout*, KindRecords> now;
    std::vector<Edit> edits;
    for (const Named& named : named_) {
      const RecordLayout& layout = *named.record->layout;
      auto found = now.find(&layout);
      if (found == now.end()) {
        found = now.emplace(&layout,
                            KindRecords::Read(*named.file, layout, game_.ContinuingFile(layout)))
                    .first;
      }
      EditsOf(named, found->second.Record(named.record->number), edits);
    }
    return edits;
  }

  // The edits of the record's values that differ from its bytes. Each value is read into the
  // bytes it writes and compared with the record's: equal, it is no edit (read without the spec
  // files, which only narrow a component's range). One that differs is no edit either where it
  // is what show prints for the field, padding aside; the others are read by the field's whole
  // rule, the first it refuses told after the spreadsheet's cut codes, as set tells it.
  void EditsOf(const Named& named, std::span<const std::uint8_t> bytes, std::vector<Edit>& edits) {
    const AppliedRecord& record = *named.record;
    const RecordLayout& layout = *record.layout;
    KindFields& kind = Kind(layout);
    std::vector<TypedValue> refused;
    for (const auto& [row, given] : named.values) {
      const std::string& value = *given->value;
      const std::optional<FieldValue> read = CommandValue(layout, *row, value, nullptr);
      if (read && HoldsField(*row, bytes) &&
          std::ranges::equal(read->bytes, WholeBytes(*row, bytes))) {
        continue;
      }
      if (AsShown(*row, bytes, value)) continue;
      if (LooksCutByASpreadsheet(*row, value)) {
        const std::string whole =
            std::string(static_cast<std::size_t>(WholeWidth(*row)) - value.size(), '0') + value;
        Refuse(exit_status::kValueRefused, InputPlace(source_, record.line, given->column),
               FieldKey(layout, *row) + " " + value + ": refused; a friendly code has " +
                   std::to_string(WholeWidth(*row)) + " characters, and a spreadsheet makes " +
                   value + " of the code " + whole +
                   ", taking it for a number (give the column as text, or the code whole)");
      }
      const auto& [code, label] = Journaled(kind, layout, *row);
      std::optional<FieldValue> accepted = CommandValue(layout, *row, value, &game_.Specs());
      if (!accepted) {
        refused.push_back({record.number, row, code, label, value});
        continue;
      }
      edits.push_back({named.file, &layout, record.number, row, code, label, std::move(*accepted)});
    }
    if (refused.empty()) return;
    try {
      CommandEdits(*named.file, layout, refused, false, game_.Specs());
    } catch (const CommandRefusal& refusal) {
      Refuse(refusal.ExitStatus(), InputPlace(source_, record.line), refusal.what());
    }
  }

  // The row's code and label as the journal names them, made the first time the kind's
  // values change it.
  static const std::pair<std::string, std::string>& Journaled(KindFields& kind,
                                                              const RecordLayout& layout,
                                                              const RecordField& row) {
    const auto [known, fresh] = kind.journaled.try_emplace(&row);
    if (fresh) {
      ChosenField field = DescribedField(layout, row);
      std::string label = EditingLabel(layout, field, true);
      known->second = {std::move(field.code), std::move(label)};
    }
    return known->second;
  }

  const std::string& source_;
  Game& game_;
  std::map<const RecordLayout*, KindFields> kinds_;
  std::map<std::pair<const RecordLayout*, std::int32_t>, std::size_t> lines_;
  std::vector<Named> named_;
  ExportsByRecord exports_;
};

}  // namespace

int RunApply(const Arguments& arguments) {
  const std::vector<std::string>& words = arguments.words;
  if (words.size() > 2) throw UsageError("apply takes one file, or - for standard input");
  const std::string source = words.size() == 2 ? words[1] : "-";
  const std::string text = ReadInput(source);
  const std::vector<AppliedRecord> records = ReadAppliedRecords(text, source);
  Game game;
  Applier applier(source, game);
  for (const AppliedRecord& record : records) applier.Add(record);
  return applier.Change(arguments);
}

}  // namespace tarnwick
