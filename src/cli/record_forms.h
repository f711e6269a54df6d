// The forms show prints a record in: tab-separated lines for people, a JSON object and a CSV
// row for scripts.
#pragma once

#include <cstdint>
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

// One line a field: code, label, value and name, tab-separated, as the screen shows them.
std::string TextForm(const std::vector<ShownField>& fields);

// One JSON object and its line end: format, kind, number, then each field under its key (a
// starbase's storage in an array a letter; a race list's slots in one array).
std::string JsonForm(const RecordLayout& layout, std::int16_t number,
                     const std::vector<ShownField>& fields);

// The CSV header of the kind: number (and a race list's race), then each field's key, and
// KEY_name after the key of a field that names its value.
// With chosen, only the fields whose keys it holds (and their names).
std::string CsvHeader(const RecordLayout& layout, CsvText text,
                      const std::set<std::string>* chosen = nullptr);

// A text as JSON and CSV give it: its glyphs, less the blanks that pad a name.
std::string ValueGlyphs(const ShownField& field);

// A field's value as a CSV cell: a number as a number, a text as its glyphs, empty where the
// record or its names file lacks it.
void AddCsvValue(CsvRow& row, const ShownField& field);

// A field's value as a JSON member: a number as a number, a text as its glyphs, null where
// the record or its names file lacks it.
void AddJsonValue(JsonWriter& json, std::string_view key, const ShownField& field);

// The record's CSV row under that header.
std::string CsvForm(const RecordLayout& layout, std::int16_t number,
                    const std::vector<ShownField>& fields, CsvText text);

}  // namespace tarnwick
