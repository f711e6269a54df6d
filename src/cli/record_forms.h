// The forms show prints a record in: tab-separated lines for people, a JSON object and a CSV
// row for scripts.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cli/shown_record.h"
#include "formats/csv_writer.h"
#include "formats/json_writer.h"
#include "records/record_layout.h"

namespace tarnwick {

// The JSON objects' format: 3 gives every field whole.
inline constexpr int kJsonFormat = 3;

// The record named ("planet 105"), then one line a field: code, label, value and name,
// tab-separated, as the screen shows them.
std::string TextForm(const RecordLayout& layout, std::int16_t number,
                     const std::vector<ShownField>& fields);

// The member and column that name the journal's last change when show read the game, so that
// apply can tell which of an export's fields were changed after it.
inline constexpr std::string_view kChangeKey = "change";

// One JSON object and its line end: format, kind, number, change (null where the journal
// could not be read), then each field under its key (a starbase's storage in an array a letter; a
// race list's slots in one array).
std::string JsonForm(const RecordLayout& layout, std::int16_t number,
                     std::optional<std::uint32_t> change, const std::vector<ShownField>& fields);

// The record's columns: number (and a race list's race), then each field's key, and KEY_name
// after the key of a field that names its value (KEY_short_name after a race's). With chosen,
// only the fields whose keys it holds (and their names).
std::vector<std::string> RecordKeys(const RecordLayout& layout,
                                    const std::set<std::string>* chosen = nullptr);

// The CSV header: kind, then RecordKeys, then change (empty where the journal could not be
// read).
std::string CsvHeader(const RecordLayout& layout, CsvText text,
                      const std::set<std::string>* chosen = nullptr);

// A cell of a record's row, under RecordKeys: a number, a text, or nothing.
struct RecordCell {
  enum class Type { kNumber, kText, kEmpty };
  Type type = Type::kEmpty;
  std::int64_t number = 0;
  std::string text;  // UTF-8
};

// The record's cells under RecordKeys.
std::vector<RecordCell> RecordCells(const RecordLayout& layout, std::int16_t number,
                                    const std::vector<ShownField>& fields);

// The name of a field's value, and a race's short name, as JSON and CSV give them: glyphs,
// less what pads them; nullopt for none.
std::optional<std::string> PlainName(const ShownField& field);
std::optional<std::string> ShortName(const ShownField& field);

// A text as JSON and CSV give it: its glyphs, less the blanks that pad a name.
std::string ValueGlyphs(const ShownField& field);

// A field's value as a cell: a number as a number, a text as its glyphs, empty where the
// record or its names file lacks it.
RecordCell ValueCell(const ShownField& field);

// The cell in a CSV row.
void AddCsvCell(CsvRow& row, const RecordCell& cell);

// A field's value as a CSV cell, as ValueCell has it.
void AddCsvValue(CsvRow& row, const ShownField& field);

// A field's value as a JSON member: a number as a number, a text as its glyphs, null where
// the record or its names file lacks it.
void AddJsonValue(JsonWriter& json, std::string_view key, const ShownField& field);

// The record's CSV row under that header.
std::string CsvForm(const RecordLayout& layout, std::int16_t number,
                    std::optional<std::uint32_t> change, const std::vector<ShownField>& fields,
                    CsvText text);

}  // namespace tarnwick
