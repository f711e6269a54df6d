#include <algorithm>
#include <cerrno>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "cli/command_modes.h"
#include "cli/component_names.h"
#include "cli/exit_status.h"
#include "cli/export_stamp.h"
#include "cli/field_selection.h"
#include "cli/missing_file.h"
#include "cli/record_filter.h"
#include "cli/record_forms.h"
#include "cli/record_selection.h"
#include "cli/shown_record.h"
#include "files/byte_file.h"
#include "files/standard_output.h"
#include "formats/text_table.h"
#include "gamedata/spec_names.h"
#include "records/record_kinds.h"
#include "text/quoted.h"

namespace tarnwick {

namespace {

// A record's cells as a table's row: a number to the right, and an empty cell blank.
std::vector<TableCell> TableRow(const std::vector<RecordCell>& cells) {
  std::vector<TableCell> row;
  for (const RecordCell& cell : cells) {
    const bool number = cell.type == RecordCell::Type::kNumber;
    row.push_back({number ? std::to_string(cell.number) : cell.text, number});
  }
  return row;
}

// The records show prints, in the form asked for: blocks of lines with a blank line between
// them, a table of one line a record, JSON Lines, or CSV under its header. JSON and CSV name
// the journal's last change as the game was read.
class Listing {
 public:
  Listing(const FieldSelection& selection, OutputForm form, bool table, RunNames& names)
      : layout_(*selection.layout),
        selection_(selection),
        out_(form),
        table_(table),
        names_(names),
        change_(form == OutputForm::kText ? std::nullopt : LastChangeNumber()) {
    const std::set<std::string>* chosen = selection_.fields ? &*selection_.fields : nullptr;
    if (out_.Csv()) out_.Add(CsvHeader(layout_, out_.CsvCells(), chosen));
    if (table_) {
      std::vector<TableCell> header;
      for (const std::string& key : RecordKeys(layout_, chosen)) header.push_back({key});
      header.front().text = layout_.kind;
      rows_.Add(std::move(header));
    }
  }

  // Adds the record when it meets every condition; false once the reader has gone, when
  // nothing more need be added.
  bool Add(std::int16_t number, std::span<const std::uint8_t> record) {
    if (!MeetsAll(selection_.conditions, layout_, number, record, names_.game)) return true;
    const std::vector<ShownField> fields =
        ChosenFields(ShownFields(layout_, number, record, names_), selection_);
    switch (out_.Form()) {
      case OutputForm::kText:
        if (table_) {
          rows_.Add(TableRow(RecordCells(layout_, number, fields)));
          return true;
        }
        if (records_ > 0) out_.Add("\n");
        out_.Add(TextForm(layout_, number, fields));
        break;
      case OutputForm::kJsonLines:
        out_.Add(JsonForm(layout_, number, change_, fields));
        break;
      case OutputForm::kCsv:
      case OutputForm::kCsvRaw:
        out_.Add(CsvForm(layout_, number, change_, fields, out_.CsvCells()));
        break;
    }
    ++records_;
    return out_.PrintPiece();
  }

  // A reader that stops early has what it wanted: no error, and false.
  bool Print() {
    if (table_) out_.Add(rows_.Finish());
    return out_.Print();
  }

 private:
  const RecordLayout& layout_;
  const FieldSelection& selection_;
  Printout out_;
  bool table_;
  TextTable rows_;  // a table's, printed whole once every width is known
  RunNames& names_;
  std::optional<std::uint32_t> change_;
  int records_ = 0;
};

void OpenForReading(ByteFile& file, const RecordLayout& layout, ComponentNames& components) {
  file.Bind(std::string(layout.file_name));
  if (!file.OpenForReading()) {
    throw GameFileNotOpened(layout.file_name, errno, OpenedFor::kReading);
  }
  // A race list's slots are named by their hulls.
  if (layout.named_by_slot && !components.Present(kRaceListHullSpec)) {
    file.Close();
    throw GameFileMissingHere("hullspec.dat is missing");
  }
}

// How many records, from the first, lie in a file of this size as far as the screen reads
// them.
std::int16_t RecordsHeld(const RecordLayout& layout, std::uint32_t size) {
  const std::uint32_t first_end = RecordPosition(layout, 1) + layout.bytes_read;
  if (size < first_end) return 0;
  const std::uint32_t more = (size - first_end) / layout.record_size;
  return static_cast<std::int16_t>(std::min<std::uint32_t>(layout.record_count, 1 + more));
}

// The bytes of the records first to last that the file holds: every byte the screen reads of
// each, and of the last the rest of it as far as the file goes.
std::vector<std::uint8_t> ReadRecords(ByteFile& file, const RecordLayout& layout,
                                      std::int16_t first, std::int16_t last) {
  const std::uint32_t start = RecordPosition(layout, first);
  const std::uint32_t read_end = RecordPosition(layout, last) + layout.bytes_read;
  const std::uint32_t whole_end = RecordPosition(layout, last) + layout.record_size;
  const std::uint32_t end = std::max(read_end, std::min(whole_end, file.Size()));
  return file.ReadAt(start, end - start);
}

// Record number's bytes within bytes read from the record first on.
std::span<const std::uint8_t> RecordIn(const RecordLayout& layout,
                                       std::span<const std::uint8_t> bytes, std::int16_t first,
                                       std::int16_t number) {
  const std::size_t at = RecordPosition(layout, number) - RecordPosition(layout, first);
  return bytes.subspan(at, std::min<std::size_t>(layout.record_size, bytes.size() - at));
}

// One number: the record must lie in the file, as it always had to.
int ShowOne(const FieldSelection& selection, const std::string& word, OutputForm form, bool table) {
  const RecordLayout& layout = *selection.layout;
  const std::int16_t number = ParseRecordNumber(layout, word);
  RunNames names;
  ByteFile file;
  OpenForReading(file, layout, names.components);
  const std::vector<std::uint8_t> record = ReadRecords(file, layout, number, number);
  file.Close();
  Listing listing(selection, form, table, names);
  if (listing.Add(number, record)) listing.Print();
  return exit_status::kDone;
}

// Many records, read with one call: those past the end of a short file are left out.
int ShowMany(const FieldSelection& selection, const std::string& word, OutputForm form,
             bool table) {
  const RecordLayout& layout = *selection.layout;
  const std::vector<std::int16_t> asked = ParseRecordSelection(layout, word);
  RunNames names;
  ByteFile file;
  OpenForReading(file, layout, names.components);
  const std::int16_t held = RecordsHeld(layout, file.Size());
  const auto past_end = std::upper_bound(asked.begin(), asked.end(), held);
  const std::span<const std::int16_t> records(asked.begin(), past_end);
  std::vector<std::uint8_t> bytes;
  if (!records.empty()) bytes = ReadRecords(file, layout, records.front(), records.back());
  file.Close();
  if (past_end != asked.end()) {
    PrintError(PastTheEndWarning(layout, static_cast<std::size_t>(held), "record",
                                 static_cast<std::size_t>(asked.end() - past_end)));
  }
  Listing listing(selection, form, table, names);
  for (const std::int16_t number : records) {
    if (!listing.Add(number, RecordIn(layout, bytes, records.front(), number))) {
      return exit_status::kDone;
    }
  }
  listing.Print();
  return exit_status::kDone;
}

}  // namespace

int RunShow(const Arguments& arguments) {
  const std::vector<std::string>& words = arguments.words;
  if (words.size() != 3) throw UsageError("show takes a kind of record and its number");
  const RecordLayout* layout = FindRecordKind(words[1]);
  if (layout == nullptr) throw UsageError("unknown kind of record " + Quoted(words[1]));
  const OutputForm form = FormAsked(arguments);
  if (arguments.table && form != OutputForm::kText) {
    throw UsageError("--table and --" +
                     std::string(form == OutputForm::kJsonLines ? "json"
                                 : arguments.csv_raw            ? "csv-raw"
                                                                : "csv") +
                     " do not go together");
  }
  const FieldSelection selection = SelectionOf(*layout, arguments);
  if (NamesOneRecord(words[2])) return ShowOne(selection, words[2], form, arguments.table);
  return ShowMany(selection, words[2], form, arguments.table);
}

}  // namespace tarnwick
