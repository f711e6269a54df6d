#include "cli/record_forms.h"

#include <algorithm>
#include <map>

#include "cli/place_fields.h"
#include "gamedata/value_names.h"
#include "text/glyph_text.h"

namespace tarnwick {

namespace {

void WriteFieldMembers(JsonWriter& json, const ShownField& field) {
  json.Text("label", GlyphText(field.label));
  AddJsonValue(json, "value", field);
  json.OptionalText("name", PlainName(field));
  if (field.race) json.OptionalText("short_name", ShortName(field));
}

// The game's own name of a race list's race.
std::string RaceName(std::int16_t race) {
  return GlyphText(PlainTableName(RaceNameText(race)));
}

std::string RaceListJson(std::int16_t race, std::optional<std::uint32_t> change,
                         const std::vector<ShownField>& slots) {
  JsonWriter json;
  json.Number("format", kJsonFormat);
  json.Text("kind", "racelist");
  json.Number("number", race);
  json.OptionalNumber(kChangeKey, change);
  json.Text("race", RaceName(race));
  json.BeginArray("slots");
  for (const ShownField& slot : slots) {
    json.BeginObject("");
    json.Number("slot", slot.slot);
    AddJsonValue(json, "value", slot);
    json.OptionalText("name", PlainName(slot));
    json.End();
  }
  json.End();
  return json.Finish();
}

}  // namespace

std::string TextForm(const RecordLayout& layout, std::int16_t number,
                     const std::vector<ShownField>& fields) {
  std::string text = std::string(layout.kind) + " " + std::to_string(number) + "\n";
  for (const ShownField& field : fields) {
    if (!field.present) continue;
    text += field.code + "\t" + GlyphText(field.label) + "\t" + GlyphText(field.value) + "\t" +
            (field.name ? GlyphText(*field.name) : "") + "\n";
  }
  return text;
}

std::string JsonForm(const RecordLayout& layout, std::int16_t number,
                     std::optional<std::uint32_t> change, const std::vector<ShownField>& fields) {
  if (layout.named_by_slot) return RaceListJson(number, change, fields);
  JsonWriter json;
  json.Number("format", kJsonFormat);
  json.Text("kind", layout.kind);
  json.Number("number", number);
  json.OptionalNumber(kChangeKey, change);
  // Storage slots go into one array per letter, in slot order.
  std::map<std::string, std::vector<const ShownField*>> storage;
  std::vector<std::string> storage_order;
  for (const ShownField& field : fields) {
    if (field.slot != 0) {
      const std::string letter = field.code.substr(0, 1);
      if (storage[letter].empty()) storage_order.push_back(letter);
      storage[letter].push_back(&field);
      continue;
    }
    if (!field.present) {
      json.OptionalText(field.key, std::nullopt);
      continue;
    }
    json.BeginObject(field.key);
    WriteFieldMembers(json, field);
    json.End();
  }
  for (const std::string& letter : storage_order) {
    std::vector<const ShownField*>& slots = storage[letter];
    std::sort(slots.begin(), slots.end(),
              [](const ShownField* a, const ShownField* b) { return a->slot < b->slot; });
    json.BeginArray(letter);
    for (const ShownField* field : slots) {
      json.BeginObject("");
      json.Number("slot", field->slot);
      json.Text("code", field->code);
      WriteFieldMembers(json, *field);
      json.End();
    }
    json.End();
  }
  return json.Finish();
}

std::vector<std::string> RecordKeys(const RecordLayout& layout,
                                    const std::set<std::string>* chosen) {
  std::vector<std::string> keys{"number"};
  if (layout.named_by_slot) keys.emplace_back("race");
  for (const RecordField* row : CommandRows(layout)) {
    if (!ShowsField(*row)) continue;
    const std::string key = FieldKey(layout, *row);
    if (chosen != nullptr && !chosen->contains(key)) continue;
    keys.push_back(key);
    if (NamesItsValue(*row)) keys.push_back(key + "_name");
    if (IsRaceField(*row)) keys.push_back(key + "_short_name");
  }
  for (const PlaceKey& place : PlaceKeys(layout)) {
    if (chosen != nullptr && !chosen->contains(std::string(place.key))) continue;
    keys.emplace_back(place.key);
    if (place.named) keys.push_back(std::string(place.key) + "_name");
  }
  return keys;
}

std::string CsvHeader(const RecordLayout& layout, CsvText text,
                      const std::set<std::string>* chosen) {
  CsvRow header(text);
  header.Text("kind");
  for (const std::string& key : RecordKeys(layout, chosen)) header.Text(key);
  header.Text(kChangeKey);
  return header.Finish();
}

// Takes the name without its padding; TextForm prints the padded one instead. No name stays no
// name rather than becoming an empty string.
std::optional<std::string> PlainName(const ShownField& field) {
  if (!field.plain_name) return std::nullopt;
  return GlyphText(*field.plain_name);
}

// Blanks are cut here because ShownFields keeps the short name just as it receives it.
std::optional<std::string> ShortName(const ShownField& field) {
  if (!field.short_name) return std::nullopt;
  return GlyphText(WithoutTrailingBlanks(*field.short_name));
}

std::string ValueGlyphs(const ShownField& field) {
  return GlyphText(field.padded ? WithoutPadding(field.value) : field.value);
}

RecordCell ValueCell(const ShownField& field) {
  if (!field.present) return {};
  if (field.numeric) return {RecordCell::Type::kNumber, field.number, ""};
  return {RecordCell::Type::kText, 0, ValueGlyphs(field)};
}

void AddCsvCell(CsvRow& row, const RecordCell& cell) {
  switch (cell.type) {
    case RecordCell::Type::kNumber:
      row.Number(cell.number);
      break;
    case RecordCell::Type::kText:
      row.Text(cell.text);
      break;
    case RecordCell::Type::kEmpty:
      row.Empty();
      break;
  }
}

void AddCsvValue(CsvRow& row, const ShownField& field) {
  AddCsvCell(row, ValueCell(field));
}

void AddJsonValue(JsonWriter& json, std::string_view key, const ShownField& field) {
  if (!field.present) {
    json.OptionalText(key, std::nullopt);
  } else if (field.numeric) {
    json.Number(key, field.number);
  } else {
    json.Text(key, ValueGlyphs(field));
  }
}

std::vector<RecordCell> RecordCells(const RecordLayout& layout, std::int16_t number,
                                    const std::vector<ShownField>& fields) {
  std::vector<RecordCell> cells{{RecordCell::Type::kNumber, number, ""}};
  if (layout.named_by_slot) cells.push_back({RecordCell::Type::kText, 0, RaceName(number)});
  const auto optional_cell = [&cells](const std::optional<std::string>& text) {
    cells.push_back(text ? RecordCell{RecordCell::Type::kText, 0, *text} : RecordCell{});
  };
  for (const ShownField& field : fields) {
    cells.push_back(ValueCell(field));
    if (field.named) optional_cell(PlainName(field));
    if (field.race) optional_cell(ShortName(field));
  }
  return cells;
}

std::string CsvForm(const RecordLayout& layout, std::int16_t number,
                    std::optional<std::uint32_t> change, const std::vector<ShownField>& fields,
                    CsvText text) {
  CsvRow row(text);
  row.Text(layout.kind);
  for (const RecordCell& cell : RecordCells(layout, number, fields)) AddCsvCell(row, cell);
  if (change) {
    row.Number(*change);
  } else {
    row.Empty();
  }
  return row.Finish();
}

}  // namespace tarnwick
