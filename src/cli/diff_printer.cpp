#include "cli/diff_printer.h"

#include <algorithm>
#include <optional>
#include <string>

#include "cli/record_forms.h"
#include "formats/json_writer.h"
#include "text/glyph_text.h"
#include "text/quoted.h"

namespace tarnwick {

namespace {

std::string Named(const RecordLayout& layout, std::int32_t number) {
  return std::string(layout.kind) + " " + std::to_string(number);
}

// The fields that say what a record is, as diff names them: the owner (RA), the hull (ST)
// and the place (x, y, and the planet there), where the kind has them and the record holds
// them.
std::string WhatItIsKey(const ShownField& field) {
  if (field.key == "RA") return "owner";
  if (field.key == "ST") return "hull";
  return field.key;
}

std::vector<const ShownField*> WhatItIs(const std::vector<ShownField>& fields) {
  std::vector<const ShownField*> told;
  for (const char* key : {"RA", "ST", "x", "y", "at_planet"}) {
    for (const ShownField& field : fields) {
      if (field.key == key && field.present) told.push_back(&field);
    }
  }
  return told;
}

// A value as the text form says it: a number, a quoted text, or (none).
std::string ValueSaid(const ShownField& field) {
  if (!field.present) return "(none)";
  return field.numeric ? std::to_string(field.number)
                       : Quoted(GlyphText(field.padded ? WithoutPadding(field.value)
                                                       : WithoutTrailingBlanks(field.value)));
}

// "owner 3 (Bird Men)", "hull 15 (Heron Freighter)", "x 1500".
std::string Described(const ShownField& field) {
  std::string said = WhatItIsKey(field) + " " + ValueSaid(field);
  if (field.plain_name && !field.plain_name->empty()) {
    said += " (" + GlyphText(*field.plain_name) + ")";
  }
  return said;
}

JsonWriter Begun(const RecordLayout& layout, std::int32_t number, std::string_view change) {
  JsonWriter line;
  line.Text("kind", layout.kind);
  line.Number("number", number);
  line.Text("change", change);
  return line;
}

// CSV's columns of what a record is, as show --csv has them where they mean the same: the
// owner (a race, named, or a minefield's or ship place's owner), the hull, and the place.
struct WhatItIsColumn {
  std::string_view header;
  std::string_view key;  // of the field
  std::string_view also_key;
  enum class Cell { kValue, kName, kShortName } cell;
};
constexpr WhatItIsColumn kWhatItIsColumns[] = {
    {"owner", "RA", "owner", WhatItIsColumn::Cell::kValue},
    {"owner_name", "RA", "", WhatItIsColumn::Cell::kName},
    {"owner_short_name", "RA", "", WhatItIsColumn::Cell::kShortName},
    {"hull", "ST", "", WhatItIsColumn::Cell::kValue},
    {"hull_name", "ST", "", WhatItIsColumn::Cell::kName},
    {"x", "x", "", WhatItIsColumn::Cell::kValue},
    {"y", "y", "", WhatItIsColumn::Cell::kValue},
    {"at_planet", "at_planet", "", WhatItIsColumn::Cell::kValue},
    {"at_planet_name", "at_planet", "", WhatItIsColumn::Cell::kName},
};

void AddText(CsvRow& row, const std::optional<std::string>& text) {
  if (text) {
    row.Text(*text);
  } else {
    row.Empty();
  }
}

void AddWhatItIs(CsvRow& row, const std::vector<ShownField>& fields) {
  for (const WhatItIsColumn& column : kWhatItIsColumns) {
    const ShownField* found = nullptr;
    for (const ShownField& field : fields) {
      if (field.key == column.key || field.key == column.also_key) found = &field;
    }
    if (found == nullptr) {
      row.Empty();
      continue;
    }
    switch (column.cell) {
      case WhatItIsColumn::Cell::kValue:
        AddCsvValue(row, *found);
        break;
      case WhatItIsColumn::Cell::kName:
        AddText(row, PlainName(*found));
        break;
      case WhatItIsColumn::Cell::kShortName:
        AddText(row, ShortName(*found));
        break;
    }
  }
}

}  // namespace

bool SaysWhatItIs(std::string_view key) {
  return std::ranges::any_of(kWhatItIsColumns, [key](const WhatItIsColumn& column) {
    return key == column.key || key == column.also_key;
  });
}

DiffPrinter::DiffPrinter(OutputForm form) : out_(form) {
  if (!out_.Csv()) return;
  CsvRow header(out_.CsvCells());
  header.Text("kind");
  header.Text("number");
  for (const WhatItIsColumn& column : kWhatItIsColumns) header.Text(column.header);
  for (const char* name : {"change", "key", "old", "new"}) header.Text(name);
  out_.Add(header.Finish());
}

bool DiffPrinter::Whole(const RecordLayout& layout, std::int32_t number, std::string_view change,
                        const std::vector<ShownField>& what_it_is) {
  differ_ = true;
  const std::vector<const ShownField*> told = WhatItIs(what_it_is);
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
      CsvRow row = Row(layout, number, what_it_is, change);
      row.Empty();
      row.Empty();
      row.Empty();
      out_.Add(row.Finish());
      break;
    }
  }
  return out_.PrintPiece();
}

bool DiffPrinter::Field(const RecordLayout& layout, std::int32_t number,
                        const ShownField& old_field, const ShownField& new_field,
                        const std::vector<ShownField>& what_it_is) {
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
      CsvRow row = Row(layout, number, what_it_is, "changed");
      row.Text(new_field.key);
      AddCsvValue(row, old_field);
      AddCsvValue(row, new_field);
      out_.Add(row.Finish());
      break;
    }
  }
  return out_.PrintPiece();
}

CsvRow DiffPrinter::Row(const RecordLayout& layout, std::int32_t number,
                        const std::vector<ShownField>& what_it_is, std::string_view change) const {
  CsvRow row(out_.CsvCells());
  row.Text(layout.kind);
  row.Number(number);
  AddWhatItIs(row, what_it_is);
  row.Text(change);
  return row;
}

}  // namespace tarnwick
