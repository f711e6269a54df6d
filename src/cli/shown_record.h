// A record as its screen shows it, field by field, as texts for the command line.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gamedata/spec_names.h"
#include "records/record_layout.h"

namespace tarnwick {

// One field as the screen shows it. Texts are CP437 bytes, turned into glyphs when printed.
struct ShownField {
  std::string key;    // what JSON, CSV and --where call it: the code, or the label's snake case
  std::string code;   // as the command line takes it ("RA", "H5", a slot's "5"); empty for none
  int slot = 0;       // a storage slot's number; 0 for none
  std::string label;  // the "EDITING " text for a coded field, else the screen's label
  std::string value;
  bool numeric = true;              // the value is a number, not a text
  std::int32_t number = 0;          // the value as a number; 0 for a text
  bool named = false;               // the row names its value, as NamesItsValue has it
  std::optional<std::string> name;  // a race, a component, "None"...; nullopt where none shows
  // The name less what the screen pads it with: trailing blanks and a " [5]" that repeats
  // the number.
  std::optional<std::string> plain_name;
};

// Component names, each looked up once in a run over many records: a specification file is
// opened, with the run-time test, the first time one of its numbers is named.
class ComponentNames {
 public:
  std::string Name(const SpecKind& kind, std::int16_t number);

 private:
  std::map<std::pair<const SpecKind*, std::int16_t>, std::string> names_;
};

// Whether the row shows a field at all; a row of a label alone shows none.
bool ShowsField(const RecordField& row);

// Whether the row names its value (a race, a component...), so that JSON gives it a name
// and CSV a column for it, though a value may have none.
bool NamesItsValue(const RecordField& row);

// The row's key: its code as RowCode spells it, or for a field without one its screen label
// in snake case ("Ship Num" is ship_num).
std::string FieldKey(const RecordLayout& layout, const RecordField& row);

// The text less its trailing blanks, which pad names and texts to their width.
std::string_view WithoutTrailingBlanks(std::string_view text);

// A name of the game's value tables as JSON and CSV give it: "Federation [1]" is
// "Federation".
std::string PlainTableName(std::string_view name);

// Every field of the record the layout draws, in drawing order, from its bytes. Component
// names are looked up in their files as the screen does; a race list's slots by their hulls'
// names, or "Empty".
std::vector<ShownField> ShownFields(const RecordLayout& layout,
                                    std::span<const std::uint8_t> record,
                                    ComponentNames& components);

}  // namespace tarnwick
