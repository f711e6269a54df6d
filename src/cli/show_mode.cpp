#include <algorithm>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "cli/command_modes.h"
#include "cli/exit_status.h"
#include "cli/export_stamp.h"
#include "cli/field_selection.h"
#include "cli/missing_file.h"
#include "cli/record_filter.h"
#include "cli/record_forms.h"
#include "cli/record_selection.h"
#include "cli/shown_record.h"
#include "files/standard_output.h"
#include "formats/text_table.h"
#include "game/game.h"
#include "gamedata/spec_names.h"
#include "records/field_keys.h"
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

// The form show was asked for, and the journal's last change that JSON and CSV name: read
// before the records, so that an export never names a change later than what it holds.
struct ShownAs {
  OutputForm form;
  bool table;
  std::optional<std::uint32_t> change;
};

// The records show prints, in the form asked for: blocks of lines with a blank line between
// them, a table of one line a record, JSON Lines, or CSV under its header. JSON and CSV name
// the journal's last change as the game was read.
class Listing {
 public:
  Listing(const FieldSelection& selection, const ShownAs& as, RunNames& names)
      : layout_(*selection.layout),
        selection_(selection),
        out_(as.form),
        table_(as.table),
        names_(names),
        change_(as.change) {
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
    if (!MeetsAll(selection_.conditions, layout_, number, record, names_)) return true;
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

// The kind's records as the game holds them; a race list's slots are named by their hulls.
const KindRecords& ShownRecords(Game& game, const RecordLayout& layout) {
  const KindRecords& records = NeededRecords(game, layout);
  if (layout.named_by_slot && !game.Components().Present(kRaceListHullSpec)) {
    throw GameFileMissingHere("hullspec.dat is missing", "hullspec.dat");
  }
  return records;
}

// One number: the record must lie in the file, as it always had to.
int ShowOne(const FieldSelection& selection, const std::string& word, const ShownAs& as) {
  const RecordLayout& layout = *selection.layout;
  ParseRecordNumber(layout, word);
  Game game;
  const KindRecords& records = ShownRecords(game, layout);
  const std::int16_t number = ParseRecordNumber(layout, word, records.Count());
  // A record the file does not hold stops with the read's own run-time error.
  if (number > records.Held()) game.ReadPastHeld(layout, number);
  RunNames names{game.Components(), game.Names()};
  Listing listing(selection, as, names);
  if (listing.Add(number, records.Record(number))) listing.Print();
  return exit_status::kDone;
}

// Many records: those past the end of a short file are left out.
int ShowMany(const FieldSelection& selection, const std::string& word, const ShownAs& as) {
  const RecordLayout& layout = *selection.layout;
  ParseRecordSelection(layout, word);
  Game game;
  const KindRecords& records = ShownRecords(game, layout);
  const std::vector<std::int16_t> asked = ParseRecordSelection(layout, word, records.Count());
  const auto past_end = std::upper_bound(asked.begin(), asked.end(), records.Held());
  if (past_end != asked.end()) {
    PrintError(PastTheEndWarning(layout, static_cast<std::size_t>(records.Held()), "record",
                                 static_cast<std::size_t>(asked.end() - past_end)));
  }
  RunNames names{game.Components(), game.Names()};
  Listing listing(selection, as, names);
  const bool held_only = NamesHeldRecords(word);
  for (auto number = asked.begin(); number != past_end; ++number) {
    const std::span<const std::uint8_t> record = records.Record(*number);
    if (held_only && !HoldsRecord(layout, record)) continue;
    if (!listing.Add(*number, record)) return exit_status::kDone;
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
  const ShownAs as{form, arguments.table,
                   form == OutputForm::kText ? std::nullopt : LastChangeNumber()};
  if (NamesOneRecord(words[2])) return ShowOne(selection, words[2], as);
  return ShowMany(selection, words[2], as);
}

}  // namespace tarnwick
