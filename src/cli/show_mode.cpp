#include <algorithm>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "cli/command_modes.h"
#include "cli/exit_status.h"
#include "cli/field_choice.h"
#include "cli/missing_file.h"
#include "cli/record_filter.h"
#include "cli/record_forms.h"
#include "cli/record_selection.h"
#include "cli/shown_record.h"
#include "files/standard_output.h"
#include "game/game.h"
#include "gamedata/spec_names.h"
#include "records/record_kinds.h"
#include "text/quoted.h"

namespace tarnwick {

namespace {

enum class Form { kText, kJson, kCsv, kCsvRaw };

// The keys --fields chose; nullopt for every field.
using Chosen = std::optional<std::set<std::string>>;

// The records show prints, in the form asked for: blocks of lines with a blank line between
// them, JSON Lines, or CSV under its header.
class Listing {
 public:
  Listing(const RecordLayout& layout, Form form, const Chosen& chosen, RunNames& names)
      : layout_(layout), form_(form), chosen_(chosen), names_(names) {
    if (form_ == Form::kCsv || form_ == Form::kCsvRaw) {
      text_ = CsvHeader(layout_, CsvCells(), chosen_ ? &*chosen_ : nullptr);
    }
  }

  // Adds the record when it meets every condition; false once the reader has gone, when
  // nothing more need be added.
  bool Add(std::int16_t number, std::span<const std::uint8_t> record,
           const std::vector<FieldCondition>& conditions) {
    if (!MeetsAll(conditions, layout_, number, record, names_.game)) return true;
    std::vector<ShownField> fields = ShownFields(layout_, number, record, names_);
    if (chosen_) fields = ChosenFields(std::move(fields), *chosen_);
    switch (form_) {
      case Form::kText:
        if (records_ > 0) text_ += '\n';
        text_ += TextForm(fields);
        break;
      case Form::kJson:
        text_ += JsonForm(layout_, number, fields);
        break;
      case Form::kCsv:
      case Form::kCsvRaw:
        text_ += CsvForm(layout_, number, fields, CsvCells());
        break;
    }
    ++records_;
    return text_.size() < kPrintedPiece || Print();
  }

  // A reader that stops early has what it wanted: no error, and false.
  bool Print() {
    if (!PrintOutWhileRead(text_)) return false;
    text_.clear();
    return true;
  }

 private:
  CsvText CsvCells() const { return form_ == Form::kCsvRaw ? CsvText::kRaw : CsvText::kGuarded; }

  const RecordLayout& layout_;
  Form form_;
  const Chosen& chosen_;
  RunNames& names_;
  std::string text_;
  int records_ = 0;
};

// The kind's records as the game holds them; a race list's slots are named by their hulls.
const KindRecords& ShownRecords(Game& game, const RecordLayout& layout) {
  const KindRecords& records = NeededRecords(game, layout);
  if (layout.named_by_slot && !game.Components().Present(kRaceListHullSpec)) {
    throw GameFileMissingHere("hullspec.dat is missing");
  }
  return records;
}

// One number: the record must lie in the file, as it always had to.
int ShowOne(const RecordLayout& layout, const std::string& word,
            const std::vector<FieldCondition>& conditions, Form form, const Chosen& chosen) {
  const std::int16_t number = ParseRecordNumber(layout, word);
  Game game;
  const KindRecords& records = ShownRecords(game, layout);
  // A record the file does not hold stops with the read's own run-time error.
  if (number > records.Held()) game.ReadPastHeld(layout, number);
  RunNames names{game.Components(), game.Names()};
  Listing listing(layout, form, chosen, names);
  if (listing.Add(number, records.Record(number), conditions)) listing.Print();
  return exit_status::kDone;
}

// Many records: those past the end of a short file are left out.
int ShowMany(const RecordLayout& layout, const std::string& word,
             const std::vector<FieldCondition>& conditions, Form form, const Chosen& chosen) {
  const std::vector<std::int16_t> asked = ParseRecordSelection(layout, word);
  Game game;
  const KindRecords& records = ShownRecords(game, layout);
  const auto past_end = std::upper_bound(asked.begin(), asked.end(), records.Held());
  if (past_end != asked.end()) {
    PrintError(PastTheEndWarning(layout, static_cast<std::size_t>(records.Held()), "record",
                                 static_cast<std::size_t>(asked.end() - past_end)));
  }
  RunNames names{game.Components(), game.Names()};
  Listing listing(layout, form, chosen, names);
  for (auto number = asked.begin(); number != past_end; ++number) {
    if (!listing.Add(*number, records.Record(*number), conditions)) return exit_status::kDone;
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
  if (arguments.json && (arguments.csv || arguments.csv_raw)) {
    throw UsageError(std::string("--json and ") + (arguments.csv ? "--csv" : "--csv-raw") +
                     " do not go together");
  }
  // --csv-raw is CSV already; --csv beside it asks nothing more.
  const Form form = arguments.json      ? Form::kJson
                    : arguments.csv_raw ? Form::kCsvRaw
                    : arguments.csv     ? Form::kCsv
                                        : Form::kText;
  std::vector<FieldCondition> conditions;
  for (const std::string& condition : arguments.where) {
    conditions.push_back(ParseCondition(*layout, condition));
  }
  const Chosen chosen = ChosenKeys(*layout, arguments.fields);
  if (NamesOneRecord(words[2])) return ShowOne(*layout, words[2], conditions, form, chosen);
  return ShowMany(*layout, words[2], conditions, form, chosen);
}

}  // namespace tarnwick
