// A record as its screen shows it, field by field, as texts for the command line.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/component_names.h"
#include "gamedata/game_names.h"
#include "records/field_keys.h"
#include "records/record_layout.h"

namespace tarnwick {

// One field as the screen shows it. Texts are CP437 bytes, turned into glyphs when printed.
struct ShownField {
  std::string key;    // what JSON, CSV and --where call it: the code, or the label's snake case
  std::string code;   // as the command line takes it ("RA", "H5", a slot's "5"); empty for none
  int slot = 0;       // a storage slot's number; 0 for none
  std::string label;  // the "EDITING " text for a coded field, else the screen's label
  std::string value;
  bool numeric = true;  // the value is a number, not a text
  // A text whose trailing blanks pad it (a name), which JSON and CSV leave out; a friendly
  // code's blanks are part of it.
  bool padded = false;
  std::int32_t number = 0;          // the value as a number; 0 for a text
  bool named = false;               // the row names its value, as NamesItsValue has it
  std::optional<std::string> name;  // a race, a component, "None"...; nullopt where none shows
  // The name less what the screen pads it with: trailing blanks and a " [5]" that repeats
  // the number.
  std::optional<std::string> plain_name;
  // False where the record is too short for the field's bytes, or its names file lacks it:
  // the text leaves it out, JSON has null and CSV empty cells.
  bool present = true;
  bool race = false;                      // a race: JSON and CSV add the game's own short name
  std::optional<std::string> short_name;  // from race.nm, every byte as stored
};

// Whether the row shows a field at all; a row of a label alone shows none.
bool ShowsField(const RecordField& row);

// Whether the row names its value (a race, a component...), so that JSON gives it a name
// and CSV a column for it, though a value may have none.
bool NamesItsValue(const RecordField& row);

// Whether the row's value is a race, which race.nm gives a short name too.
bool IsRaceField(const RecordField& row);

// The text less its trailing blanks, which pad names and texts to their width.
std::string_view WithoutTrailingBlanks(std::string_view text);

// A name of the game's value tables as JSON and CSV give it: "Federation [1]" is
// "Federation".
std::string PlainTableName(std::string_view name);

// The names files and component names one run looks up: its game's.
struct RunNames {
  ComponentNames& components;
  GameNames& game;
};

// Every field of the record (number from 1), from its bytes (at least what its screen reads):
// the screen's in drawing order, the command line's own after them, then those of the names
// files. Component names are looked up in their files as the screen does; a race list's slots
// by their hulls' names, or "Empty".
std::vector<ShownField> ShownFields(const RecordLayout& layout, std::int16_t number,
                                    std::span<const std::uint8_t> record, RunNames& names);

}  // namespace tarnwick
