// One field of a record as the command line gives it, whatever gave it: the record's bytes
// or the game's names files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {

// One field as the screen shows it. Texts are CP437 bytes, turned into glyphs when printed.
struct ShownField {
  std::string key;    // what JSON, CSV and --where call it: the code, or the label's snake case
  std::string code;   // as the command line takes it ("RA", "H5", a slot's "5"); empty for none
  int slot = 0;       // a storage slot's number; 0 for none
  std::string label;  // the "EDITING " text for a coded field, else the screen's label
  std::string value;
  bool numeric = true;  // the value is a number, not a text
  // A text whose trailing blanks and NULs pad it (a name), which JSON and CSV leave out; a
  // friendly code's blanks are part of it.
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

// The text less its trailing blanks, which pad names and texts to their width.
std::string_view WithoutTrailingBlanks(std::string_view text);

// A stored name less what pads it: trailing blanks and NUL bytes, in any mix (a name the host
// never set is 20 NULs, shown as ""); a NUL before the name's end is kept.
std::string_view WithoutPadding(std::string_view stored);

}  // namespace tarnwick
