#include "cli/record_forms.h"

#include <algorithm>
#include <map>

#include "cli/place_fields.h"
#include "gamedata/value_names.h"
#include "text/glyph_text.h"

namespace tarnwick {

namespace {

std::optional<std::string> PlainName(const ShownField& field) {
  if (!field.plain_name) return std::nullopt;
  return GlyphText(*field.plain_name);
}

std::optional<std::string> ShortName(const ShownField& field) {
  if (!field.short_name) return std::nullopt;
  return GlyphText(WithoutTrailingBlanks(*field.short_name));
}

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

std::string RaceListJson(std::int16_t race, const std::vector<ShownField>& slots) {
  JsonWriter json;
  json.Number("format", kJsonFormat);
  json.Text("kind", "racelist");
  json.Number("number", race);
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

std::string TextForm(const std::vector<ShownField>& fields) {
  std::string text;
  for (const ShownField& field : fields) {
    if (!field.present) continue;
    text += field.code + "\t" + GlyphText(field.label) + "\t" + GlyphText(field.value) + "\t" +
            (field.name ? GlyphText(*field.name) : "") + "\n";
  }
  return text;
}

std::string JsonForm(const RecordLayout& layout, std::int16_t number,
                     const std::vector<ShownField>& fields) {
  if (layout.named_by_slot) return RaceListJson(number, fields);
  JsonWriter json;
  json.Number("format", kJsonFormat);
  json.Text("kind", layout.kind);
  json.Number("number", number);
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

std::string CsvHeader(const RecordLayout& layout, CsvText text,
                      const std::set<std::string>* chosen) {
  CsvRow header(text);
  header.Text("number");
  if (layout.named_by_slot) header.Text("race");
  for (const RecordField* row : CommandRows(layout)) {
    if (!ShowsField(*row)) continue;
    const std::string key = FieldKey(layout, *row);
    if (chosen != nullptr && !chosen->contains(key)) continue;
    header.Text(key);
    if (NamesItsValue(*row)) header.Text(key + "_name");
    if (IsRaceField(*row)) header.Text(key + "_short_name");
  }
  for (const PlaceKey& place : PlaceKeys(layout)) {
    if (chosen != nullptr && !chosen->contains(std::string(place.key))) continue;
    header.Text(place.key);
    if (place.named) header.Text(std::string(place.key) + "_name");
  }
  return header.Finish();
}

std::string ValueGlyphs(const ShownField& field) {
  return GlyphText(field.padded ? WithoutPadding(field.value) : field.value);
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

void AddCsvValue(CsvRow& row, const ShownField& field) {
  if (!field.present) {
    row.Empty();
  } else if (field.numeric) {
    row.Number(field.number);
  } else {
    row.Text(ValueGlyphs(field));
  }
}

std::string CsvForm(const RecordLayout& layout, std::int16_t number,
                    const std::vector<ShownField>& fields, CsvText text) {
  CsvRow row(text);
  row.Number(number);
  if (layout.named_by_slot) row.Text(RaceName(number));
  const auto optional_cell = [&row](const std::optional<std::string>& text) {
    if (text) {
      row.Text(*text);
    } else {
      row.Empty();
    }
  };
  for (const ShownField& field : fields) {
    AddCsvValue(row, field);
    if (field.named) optional_cell(PlainName(field));
    if (field.race) optional_cell(ShortName(field));
  }
  return row.Finish();
}

}  // namespace tarnwick
