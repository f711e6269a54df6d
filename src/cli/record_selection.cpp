#include "cli/record_selection.h"

#include <string>

#include "cli/arguments.h"
#include "cli/record_arguments.h"
#include "text/comma_list.h"
#include "text/decimal.h"
#include "text/quoted.h"

namespace tarnwick {

namespace {

constexpr std::string_view kAll = "all";

}  // namespace

// "-1" counts as a range here, so it goes to ParseRecordSelection, which rejects it.
bool NamesOneRecord(std::string_view word) {
  return word != kAll && word.find_first_of(",-") == std::string_view::npos;
}

bool NamesHeldRecords(std::string_view word) {
  return word == kAll;
}

std::int16_t ParseRecordNumber(const RecordLayout& layout, std::string_view word,
                               std::int32_t count) {
  if (layout.named_by_slot) return ParseRace(word);
  return ParseCount(word, 1, static_cast<std::int16_t>(count), "a record number");
}

std::int16_t ParseRecordNumber(const RecordLayout& layout, std::string_view word) {
  return ParseRecordNumber(layout, word, MostRecords(layout));
}

std::vector<std::int16_t> ParseRecordSelection(const RecordLayout& layout, std::string_view word,
                                               std::int32_t count) {
  std::vector<bool> chosen(static_cast<std::size_t>(count) + 1, false);
  if (NamesHeldRecords(word)) {
    chosen.assign(chosen.size(), true);
  } else {
    for (const std::string_view piece : CommaPieces(word)) {
      const std::size_t dash = piece.find('-');
      // A range wants a number on either side of its dash: "-1" is no record.
      if (dash == 0 || dash + 1 == piece.size()) ParseRecordNumber(layout, piece, count);
      const std::int16_t low = ParseRecordNumber(layout, piece.substr(0, dash), count);
      const std::int16_t high = dash == std::string_view::npos
                                    ? low
                                    : ParseRecordNumber(layout, piece.substr(dash + 1), count);
      if (high < low) throw UsageError("the range " + Quoted(piece) + " runs backwards");
      for (std::int16_t record = low; record <= high; ++record) chosen[record] = true;
    }
  }
  std::vector<std::int16_t> records;
  for (std::int16_t record = 1; record <= count; ++record) {
    if (chosen[record]) records.push_back(record);
  }
  return records;
}

std::vector<std::int16_t> ParseRecordSelection(const RecordLayout& layout, std::string_view word) {
  return ParseRecordSelection(layout, word, MostRecords(layout));
}

std::string PastTheEndWarning(const RecordLayout& layout, std::size_t held,
                              std::string_view held_what, std::size_t left_out) {
  return "tarnwick: " + std::string(layout.file_name) + " holds " + Counted(held, held_what) +
         "; " + Counted(left_out, "record") + " asked for lie past its end and are left out\n";
}

}  // namespace tarnwick
