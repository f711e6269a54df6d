#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "cli/command_modes.h"
#include "cli/exit_status.h"
#include "cli/field_selection.h"
#include "cli/missing_file.h"
#include "cli/record_forms.h"
#include "cli/shown_record.h"
#include "cli/snapshot_folder.h"
#include "files/standard_output.h"
#include "formats/csv_writer.h"
#include "formats/json_writer.h"
#include "game/game.h"
#include "records/field_keys.h"
#include "records/record_kinds.h"
#include "text/glyph_text.h"
#include "text/quoted.h"

namespace tarnwick {

namespace {

// A record as one directory holds it, field by field as show gives it, empty or not.
struct RecordSeen {
  std::vector<ShownField> fields;
  bool meets = true;  // every --where holds
  bool held = true;   // it holds something: a ship or base with an owner, any other record
};

// One kind of record in one directory; missing when its file cannot be opened.
struct KindSeen {
  bool missing = false;
  std::string unreadable;  // why a file that is there cannot be opened
  const KindRecords* read = nullptr;
  // By number, from 1: nullopt for one past the end of the file, or one that need not be
  // looked at (empty on both sides, byte for byte the same).
  std::vector<std::optional<RecordSeen>> records;
};

// One directory's game, open for the whole comparison, so that each file is read once: its
// records first, then, in the directory, where its names files are found, the fields of the
// records the comparison needs.
struct DirectorySeen {
  std::string named;
  std::unique_ptr<Game> game;
  std::vector<KindSeen> kinds;
};

void Enter(const std::filesystem::path& directory, const std::string& named) {
  if (chdir(directory.c_str()) != 0) {
    throw UsageError("cannot change to " + Quoted(named) + ": " + std::strerror(errno));
  }
}

// Every kind's records in the directory, read there.
DirectorySeen ReadRecords(const std::filesystem::path& start, const std::string& named,
                          const std::vector<FieldSelection>& kinds) {
  Enter(start / named, named);
  DirectorySeen seen{named, std::make_unique<Game>(), {}};
  for (const FieldSelection& kind : kinds) {
    KindSeen& kind_seen = seen.kinds.emplace_back();
    kind_seen.read = seen.game->Records(*kind.layout);
    if (kind_seen.read == nullptr) {
      const int why_not = seen.game->WhyNotRead(*kind.layout);
      kind_seen.missing = true;
      if (why_not != ENOENT && why_not != ENOTDIR) {
        kind_seen.unreadable = WhyNotOpened(why_not);
      }
    }
  }
  Enter(start, start.string());
  return seen;
}

// Whether record number must be looked at in both directories: every record but one that is
// empty on both sides with the same bytes, which can differ in nothing.
bool Compared(const RecordLayout& layout, std::int16_t number, const KindRecords& old_records,
              const KindRecords& new_records) {
  if (number > old_records.Held() || number > new_records.Held()) return true;
  const std::span<const std::uint8_t> old_record = old_records.Record(number);
  const std::span<const std::uint8_t> new_record = new_records.Record(number);
  return HoldsRecord(layout, old_record) || HoldsRecord(layout, new_record) ||
         !std::ranges::equal(old_record, new_record);
}

// The fields of each record of the directory that the comparison looks at, found there.
void SeeRecords(const std::filesystem::path& start, DirectorySeen& seen, const DirectorySeen& other,
                const std::vector<FieldSelection>& kinds) {
  Enter(start / seen.named, seen.named);
  RunNames names{seen.game->Components(), seen.game->Names()};
  for (std::size_t at = 0; at < kinds.size(); ++at) {
    const FieldSelection& kind = kinds[at];
    KindSeen& kind_seen = seen.kinds[at];
    const KindRecords* other_read = other.kinds[at].read;
    if (kind_seen.read == nullptr) continue;
    const KindRecords& read = *kind_seen.read;
    kind_seen.records.resize(static_cast<std::size_t>(read.Held()));
    if (!kind.looked_at || other_read == nullptr) continue;
    for (std::int16_t number = 1; number <= read.Held(); ++number) {
      if (!Compared(*kind.layout, number, read, *other_read)) continue;
      const std::span<const std::uint8_t> record = read.Record(number);
      kind_seen.records[number - 1] =
          RecordSeen{ShownFields(*kind.layout, number, record, names),
                     MeetsAll(kind.conditions, *kind.layout, number, record, names),
                     HoldsRecord(*kind.layout, record)};
    }
  }
  Enter(start, start.string());
}

class DiffPrinter {
 public:
  explicit DiffPrinter(OutputForm form) : out_(form) {
    if (out_.Csv()) {
      CsvRow header(out_.CsvCells());
      for (const char* name : {"kind", "number", "change", "key", "old", "new"}) header.Text(name);
      out_.Add(header.Finish());
    }
  }

  // A record new or gone, named by what it is: its owner, hull and place, from fields, the
  // record as the game that holds it has it.
  void Whole(const RecordLayout& layout, std::int32_t number, std::string_view change,
             const std::vector<ShownField>& fields) {
    differ_ = true;
    const std::vector<const ShownField*> told = WhatItIs(fields);
    switch (out_.Form()) {
      case OutputForm::kText: {
        std::string said;
        for (const ShownField* field : told) {
          said += std::string(said.empty() ? ": " : ", ") + Described(*field);
        }
        out_.Add(Named(layout, number) + " " + std::string(change) + said + "\n");
        break;
      }
      case OutputForm::kJsonLines: {
        JsonWriter line = Begun(layout, number, change);
        line.OptionalText("key", std::nullopt);
        line.OptionalText("old", std::nullopt);
        line.OptionalText("new", std::nullopt);
        for (const ShownField* field : told) {
          const std::string key = WhatItIsKey(*field);
          AddJsonValue(line, key, *field);
          if (field->named) line.OptionalText(key + "_name", field->plain_name);
        }
        out_.Add(line.Finish());
        break;
      }
      case OutputForm::kCsv:
      case OutputForm::kCsvRaw: {
        CsvRow row = Row(layout, number, change);
        row.Empty();
        row.Empty();
        row.Empty();
        out_.Add(row.Finish());
        break;
      }
    }
  }

  void Field(const RecordLayout& layout, std::int32_t number, const ShownField& old_field,
             const ShownField& new_field) {
    differ_ = true;
    switch (out_.Form()) {
      case OutputForm::kText:
        out_.Add(Named(layout, number) + " " + new_field.key + " " + ValueSaid(old_field) + " -> " +
                 ValueSaid(new_field) + "\n");
        break;
      case OutputForm::kJsonLines: {
        JsonWriter line = Begun(layout, number, "changed");
        line.Text("key", new_field.key);
        AddJsonValue(line, "old", old_field);
        AddJsonValue(line, "new", new_field);
        out_.Add(line.Finish());
        break;
      }
      case OutputForm::kCsv:
      case OutputForm::kCsvRaw: {
        CsvRow row = Row(layout, number, "changed");
        row.Text(new_field.key);
        AddCsvValue(row, old_field);
        AddCsvValue(row, new_field);
        out_.Add(row.Finish());
        break;
      }
    }
  }

  bool Differ() const { return differ_; }
  void Print() { out_.Print(); }

 private:
  static std::string Named(const RecordLayout& layout, std::int32_t number) {
    return std::string(layout.kind) + " " + std::to_string(number);
  }
  // The fields that say what a record is, as diff names them: the owner (RA), the hull (ST)
  // and the place (x, y, and the planet there), where the kind has them and the record holds
  // them.
  static std::string WhatItIsKey(const ShownField& field) {
    if (field.key == "RA") return "owner";
    if (field.key == "ST") return "hull";
    return field.key;
  }
  static std::vector<const ShownField*> WhatItIs(const std::vector<ShownField>& fields) {
    std::vector<const ShownField*> told;
    for (const char* key : {"RA", "ST", "x", "y", "at_planet"}) {
      for (const ShownField& field : fields) {
        if (field.key == key && field.present) told.push_back(&field);
      }
    }
    return told;
  }
  // "owner 3 (Bird Men)", "hull 15 (Heron Freighter)", "x 1500".
  static std::string Described(const ShownField& field) {
    std::string said = WhatItIsKey(field) + " " + ValueSaid(field);
    if (field.plain_name && !field.plain_name->empty()) {
      said += " (" + GlyphText(*field.plain_name) + ")";
    }
    return said;
  }
  // A value as the text form says it: a number, a quoted text, or (none).
  static std::string ValueSaid(const ShownField& field) {
    if (!field.present) return "(none)";
    return field.numeric ? std::to_string(field.number)
                         : Quoted(GlyphText(field.padded ? WithoutPadding(field.value)
                                                         : WithoutTrailingBlanks(field.value)));
  }
  static JsonWriter Begun(const RecordLayout& layout, std::int32_t number,
                          std::string_view change) {
    JsonWriter line;
    line.Text("kind", layout.kind);
    line.Number("number", number);
    line.Text("change", change);
    return line;
  }
  CsvRow Row(const RecordLayout& layout, std::int32_t number, std::string_view change) const {
    CsvRow row(out_.CsvCells());
    row.Text(layout.kind);
    row.Number(number);
    row.Text(change);
    return row;
  }

  Printout out_;
  bool differ_ = false;
};

bool SameValue(const ShownField& a, const ShownField& b) {
  return a.present == b.present && a.value == b.value;
}

void CompareRecords(const FieldSelection& kind, std::int32_t number,
                    const std::optional<RecordSeen>& old_record,
                    const std::optional<RecordSeen>& new_record, DiffPrinter& printer) {
  const RecordLayout& layout = *kind.layout;
  if (!(old_record && old_record->meets) && !(new_record && new_record->meets)) return;
  // A record that holds something on one side alone is new or gone, named by what it is; one
  // empty on both sides is compared byte for byte as any other, as what a failed edit or
  // another tool left there.
  const bool old_held = old_record && old_record->held;
  const bool new_held = new_record && new_record->held;
  if (!old_held && new_held) return printer.Whole(layout, number, "new", new_record->fields);
  if (old_held && !new_held) return printer.Whole(layout, number, "gone", old_record->fields);
  if (!old_record || !new_record) return;
  const std::vector<ShownField>& old_fields = old_record->fields;
  const std::vector<ShownField>& new_fields = new_record->fields;
  for (std::size_t at = 0; at < old_fields.size() && at < new_fields.size(); ++at) {
    if (!kind.Chooses(new_fields[at])) continue;
    if (!SameValue(old_fields[at], new_fields[at])) {
      printer.Field(layout, number, old_fields[at], new_fields[at]);
    }
  }
}

}  // namespace

int RunDiff(const Arguments& arguments) {
  const std::vector<std::string>& words = arguments.words;
  std::string old_directory;
  std::string new_directory = ".";
  if (!arguments.turn.empty()) {
    if (words.size() != 1) throw UsageError("diff --turn compares the game with a snapshot alone");
    const std::string& name = arguments.turn.back();
    RequirePlainName(name);
    if (!ReadSnapshot(name)) {
      throw CommandRefusal(exit_status::kFileMissing, "there is no snapshot " + Quoted(name) +
                                                          " in " + std::string(kSnapshotsFolder));
    }
    old_directory = SnapshotPath(name);
  } else {
    if (words.size() < 2 || words.size() > 3) {
      throw UsageError("diff takes one or two directories");
    }
    old_directory = words[1];
    if (words.size() == 3) new_directory = words[2];
  }
  const OutputForm form = FormAsked(arguments);
  const std::vector<FieldSelection> kinds = SelectionByKind(arguments);
  const std::filesystem::path start = std::filesystem::current_path();
  DirectorySeen old_game = ReadRecords(start, old_directory, kinds);
  DirectorySeen new_game = ReadRecords(start, new_directory, kinds);
  SeeRecords(start, old_game, new_game, kinds);
  SeeRecords(start, new_game, old_game, kinds);
  const std::vector<KindSeen>& old_kinds = old_game.kinds;
  const std::vector<KindSeen>& new_kinds = new_game.kinds;
  DiffPrinter printer(form);
  bool compared_any = false;
  for (std::size_t kind = 0; kind < kinds.size(); ++kind) {
    const RecordLayout& layout = *kinds[kind].layout;
    const KindSeen& old_seen = old_kinds[kind];
    const KindSeen& new_seen = new_kinds[kind];
    if (old_seen.missing || new_seen.missing) {
      // Each file that is there and cannot be read, and one that one game lacks and the other
      // has, is told once.
      const auto there = [](const KindSeen& seen) {
        return !seen.missing || !seen.unreadable.empty();
      };
      for (const auto& [seen, other, directory] :
           {std::tuple(&old_seen, &new_seen, &old_directory),
            std::tuple(&new_seen, &old_seen, &new_directory)}) {
        const std::string file(layout.file_name);
        if (!seen->unreadable.empty()) {
          PrintError("tarnwick: " + file + " in " + Quoted(*directory) +
                     " cannot be read: " + seen->unreadable + "; its records are not compared\n");
        } else if (!there(*seen) && there(*other)) {
          PrintError("tarnwick: " + file + " is missing in " + Quoted(*directory) +
                     "; its records are not compared\n");
        }
      }
      continue;
    }
    compared_any = true;
    const std::size_t held = std::max(old_seen.records.size(), new_seen.records.size());
    for (std::size_t at = 0; at < held; ++at) {
      const std::optional<RecordSeen> none;
      CompareRecords(kinds[kind], static_cast<std::int32_t>(at + 1),
                     at < old_seen.records.size() ? old_seen.records[at] : none,
                     at < new_seen.records.size() ? new_seen.records[at] : none, printer);
    }
  }
  if (!compared_any) {
    throw CommandRefusal(
        exit_status::kFileMissing,
        "no game file is in both " + Quoted(old_directory) + " and " + Quoted(new_directory));
  }
  printer.Print();
  return arguments.exit_code && printer.Differ() ? exit_status::kFound : exit_status::kDone;
}

}  // namespace tarnwick
