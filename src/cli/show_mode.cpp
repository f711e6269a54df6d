#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "cli/command_modes.h"
#include "cli/exit_status.h"
#include "cli/json_writer.h"
#include "cli/quoted.h"
#include "cli/record_arguments.h"
#include "cli/shown_record.h"
#include "files/game_files.h"
#include "files/standard_output.h"
#include "gamedata/spec_names.h"
#include "gamedata/value_names.h"
#include "records/race_list_record.h"
#include "records/record_kinds.h"
#include "text/glyph_text.h"

namespace tarnwick {

namespace {

// A field without a code, keyed by its label: "Ship Num" is ship_num.
std::string SnakeCase(std::string_view label) {
  std::string key;
  for (const char c : label) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (c >= 'A' && c <= 'Z') {
      key += static_cast<char>(c - 'A' + 'a');
    } else if (letter) {
      key += c;
    } else if (!key.empty() && key.back() != '_') {
      key += '_';
    }
  }
  while (!key.empty() && key.back() == '_') key.pop_back();
  return key;
}

void WriteFieldMembers(JsonWriter& json, const ShownField& field) {
  json.Text("label", GlyphText(field.label));
  if (field.numeric) {
    json.Number("value", std::stoll(field.value));
  } else {
    json.Text("value", GlyphText(field.value));
  }
  json.OptionalText("name", field.name ? std::optional(GlyphText(*field.name)) : std::nullopt);
}

std::string JsonForm(std::string_view kind, std::int16_t number,
                     const std::vector<ShownField>& fields) {
  JsonWriter json;
  json.Number("format", 1);
  json.Text("kind", kind);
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
    json.BeginObject(field.code.empty() ? SnakeCase(field.label) : field.code);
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

std::string TextForm(const std::vector<ShownField>& fields) {
  std::string text;
  for (const ShownField& field : fields) {
    text += field.code + "\t" + GlyphText(field.label) + "\t" + GlyphText(field.value) + "\t" +
            (field.name ? GlyphText(*field.name) : "") + "\n";
  }
  return text;
}

void OpenForReading(const RecordLayout& layout) {
  HostFile.Bind(std::string(layout.file_name));
  if (!HostFile.OpenForReading()) {
    throw CommandRefusal(exit_status::kFileMissing, std::string(layout.file_name) + " is missing");
  }
}

// The record's bytes as far as its screen reads them.
std::vector<std::uint8_t> ReadRecord(const RecordLayout& layout, std::int16_t number) {
  return HostFile.ReadAt(RecordPosition(layout, number),
                         static_cast<std::size_t>(layout.bytes_read));
}

int ShowRecord(const RecordLayout& layout, const std::string& word, bool json) {
  const std::int16_t number = ParseCount(word, 1, layout.record_count, "a record number");
  OpenForReading(layout);
  const std::vector<ShownField> fields = ShownFields(layout, ReadRecord(layout, number));
  HostFile.Close();
  PrintOut(json ? JsonForm(layout.kind, number, fields) : TextForm(fields));
  return exit_status::kDone;
}

int ShowRaceList(const std::string& word, bool json) {
  const std::int16_t race = ParseRace(word);
  OpenForReading(kRaceListLayout);
  if (!SpecFileOpens(kRaceListHullSpec)) {
    throw CommandRefusal(exit_status::kFileMissing, "hullspec.dat is missing");
  }
  const std::vector<ShownField> slots =
      ShownFields(kRaceListLayout, ReadRecord(kRaceListLayout, race));
  HostFile.Close();
  if (!json) {
    PrintOut(TextForm(slots));
    return exit_status::kDone;
  }
  JsonWriter out;
  out.Number("format", 1);
  out.Text("kind", kRaceListLayout.kind);
  out.Number("number", race);
  out.Text("race", GlyphText(RaceNameText(race)));
  out.BeginArray("slots");
  for (const ShownField& slot : slots) {
    out.BeginObject("");
    out.Number("slot", slot.slot);
    out.Number("value", std::stoll(slot.value));
    out.Text("name", GlyphText(*slot.name));
    out.End();
  }
  out.End();
  PrintOut(out.Finish());
  return exit_status::kDone;
}

}  // namespace

int RunShow(const Arguments& arguments) {
  const std::vector<std::string>& words = arguments.words;
  if (words.size() != 3) throw UsageError("show takes a kind of record and its number");
  const RecordLayout* layout = FindRecordKind(words[1]);
  if (layout == nullptr) throw UsageError("unknown kind of record " + Quoted(words[1]));
  if (layout == &kRaceListLayout) return ShowRaceList(words[2], arguments.json);
  return ShowRecord(*layout, words[2], arguments.json);
}

}  // namespace tarnwick
