#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "change/field_edits.h"
#include "cli/applied_input.h"
#include "cli/command_change.h"
#include "cli/command_modes.h"
#include "cli/exit_status.h"
#include "cli/missing_file.h"
#include "cli/shown_record.h"
#include "files/open_files.h"
#include "records/field_keys.h"
#include "rules/field_value.h"
#include "text/glyph_text.h"

namespace tarnwick {

namespace {

std::string ReadInput(const std::string& name) {
  const bool standard = name == "-";
  const int descriptor = standard ? STDIN_FILENO : open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    throw CommandRefusal(exit_status::kUsage, "cannot read " + name + ": " + std::strerror(errno));
  }
  std::string text;
  char piece[65536];
  for (;;) {
    const ssize_t count = read(descriptor, piece, sizeof piece);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      const int error = errno;
      if (!standard) close(descriptor);
      throw CommandRefusal(exit_status::kUsage,
                           "cannot read " + name + ": " + std::strerror(error));
    }
    if (count == 0) break;
    text.append(piece, static_cast<std::size_t>(count));
  }
  if (!standard) close(descriptor);
  return text;
}

// A kind's fields as apply names them: each shown row with its key, code and slot, in the
// order ShownFields gives them, and the keys show derives (names, places) that apply passes by.
struct KindFields {
  std::vector<const RecordField*> rows;
  std::vector<std::string> derived;
};

KindFields FieldsOf(const RecordLayout& layout) {
  KindFields fields;
  std::vector<std::string> own;
  for (const RecordField* row : CommandRows(layout)) {
    if (!ShowsField(*row)) continue;
    fields.rows.push_back(row);
    own.push_back(FieldKey(layout, *row));
  }
  for (std::string& key : CsvKeys(layout)) {
    if (key != "number" && std::find(own.begin(), own.end(), key) == own.end()) {
      fields.derived.push_back(std::move(key));
    }
  }
  if (layout.named_by_slot) fields.derived.push_back("race");
  return fields;
}

// Where the value names one of the record's fields, its index; -1 for a derived key; throws
// for a name the kind has not.
int FieldIndex(const AppliedValue& value, const std::vector<ShownField>& shown,
               const KindFields& kind, const std::string& place) {
  for (std::size_t i = 0; i < kind.rows.size(); ++i) {
    const ShownField& field = shown[i];
    const bool named = value.by == NamedBy::kKey ? field.key == value.name
                       : value.by == NamedBy::kCode
                           ? field.slot != 0 && field.code == value.name
                           : field.slot != 0 && std::to_string(field.slot) == value.name;
    if (named) return static_cast<int>(i);
  }
  if (value.by == NamedBy::kKey &&
      std::find(kind.derived.begin(), kind.derived.end(), value.name) != kind.derived.end()) {
    return -1;
  }
  throw CommandRefusal(exit_status::kUsage, place + " no field has the " +
                                                (value.by == NamedBy::kSlot ? "slot " : "key ") +
                                                ControlsAsGlyphs(value.name));
}

// Whether the value is what show prints for the field: a text less the blanks that pad it.
bool AsShown(const ShownField& field, const std::string& value) {
  if (!field.present) return false;
  if (field.numeric) return value == std::to_string(field.number);
  return WithoutTrailingBlanks(value) == WithoutTrailingBlanks(GlyphText(field.value));
}

class Applier {
 public:
  Applier(const std::string& source, OpenFiles& game) : source_(source), game_(game) {}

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
    ByteFile& file = File(layout);
    if (record.number < 1 || record.number > LastWholeRecord(file, layout)) {
      Refuse(exit_status::kUsage, place,
             std::string(layout.file_name) + " holds no " + std::string(layout.kind) + " " +
                 std::to_string(record.number));
    }
    const std::vector<std::uint8_t> bytes =
        file.ReadAt(RecordPosition(layout, record.number), layout.record_size);
    const std::vector<ShownField> shown =
        ShownFields(layout, static_cast<std::int16_t>(record.number), bytes, names_);
    const KindFields& kind = Kind(layout);
    std::vector<TypedValue> values;
    for (const AppliedValue& value : record.values) {
      const int index =
          FieldIndex(value, shown, kind, InputPlace(source_, record.line, value.column));
      if (index < 0 || AsShown(shown[static_cast<std::size_t>(index)], value.value)) continue;
      const ShownField& field = shown[static_cast<std::size_t>(index)];
      values.push_back({record.number, kind.rows[static_cast<std::size_t>(index)],
                        field.code.empty() ? field.key : field.code, field.label, value.value});
    }
    std::vector<Edit> edits;
    try {
      edits = CommandEdits(file, layout, values, false, specs_);
    } catch (const CommandRefusal& refusal) {
      Refuse(refusal.ExitStatus(), place, refusal.what());
    }
    for (std::size_t i = 0; i < edits.size(); ++i) {
      // A friendly code keeps its case: the game holds lower-case ones that mean something.
      if (edits[i].row->spec.kind == EntryKind::kAnyText) {
        edits[i].value = TextValue(*edits[i].row, values[i].value);
      }
      edits_.push_back(std::move(edits[i]));
    }
  }

  int CarryOut(const Arguments& arguments) {
    HostFiles files{specs_, lists_};
    return tarnwick::CarryOut(edits_, arguments, files);
  }

 private:
  [[noreturn]] static void Refuse(int status, const std::string& place, const std::string& why) {
    throw CommandRefusal(status, place + " " + why);
  }

  ByteFile& File(const RecordLayout& layout) {
    ByteFile* file = game_.Find(std::string(layout.file_name));
    if (file == nullptr) {
      throw GameFileMissingHere(std::string(layout.file_name) + " is missing or not writable");
    }
    return *file;
  }

  const KindFields& Kind(const RecordLayout& layout) {
    auto [known, fresh] = kinds_.try_emplace(&layout);
    if (fresh) known->second = FieldsOf(layout);
    return known->second;
  }

  const std::string& source_;
  OpenFiles& game_;
  RunNames names_;
  SpecTables specs_;
  RaceLists lists_;
  std::map<const RecordLayout*, KindFields> kinds_;
  std::map<std::pair<const RecordLayout*, std::int32_t>, std::size_t> lines_;
  std::vector<Edit> edits_;
};

}  // namespace

int RunApply(const Arguments& arguments) {
  const std::vector<std::string>& words = arguments.words;
  if (words.size() > 2) throw UsageError("apply takes one file, or - for standard input");
  const std::string source = words.size() == 2 ? words[1] : "-";
  const std::string text = ReadInput(source);
  const std::vector<AppliedRecord> records = ReadAppliedRecords(text, source);
  OpenFiles game(OpenFiles::Access::kReadWrite);
  Applier applier(source, game);
  for (const AppliedRecord& record : records) applier.Add(record);
  return applier.CarryOut(arguments);
}

}  // namespace tarnwick
