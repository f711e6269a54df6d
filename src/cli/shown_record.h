// A record as its screen shows it, field by field, as texts for the command line.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/shown_field.h"
#include "game/component_names.h"
#include "gamedata/game_names.h"
#include "records/field_keys.h"
#include "records/record_layout.h"

namespace tarnwick {

// Whether the row shows a field at all; a row of a label alone shows none.
bool ShowsField(const RecordField& row);

// Whether the row names its value (a race, a component...), so that JSON gives it a name
// and CSV a column for it, though a value may have none.
bool NamesItsValue(const RecordField& row);

// Whether the row's value is a race, which race.nm gives a short name too.
bool IsRaceField(const RecordField& row);

// A name of the game's value tables as JSON and CSV give it: "Federation [1]" is
// "Federation".
std::string PlainTableName(std::string_view name);

// What a name from a missing specification file gives: the run-time error the screen's open
// gives, or no name, for a run that tells the file missing itself.
enum class MissingSpec { kStops, kNamesNothing };

// The names files and component names one run looks up: its game's.
struct RunNames {
  ComponentNames& components;
  GameNames& game;
  MissingSpec missing_spec = MissingSpec::kStops;
};

// The names the row's value goes by in the record, as glyphs less the blanks that pad them:
// the plain name show gives, and a race's short name from race.nm; none where the record is
// too short for the field or nothing names it.
std::vector<std::string> ValueNames(const RecordLayout& layout, const RecordField& row,
                                    std::span<const std::uint8_t> record, RunNames& names);

// The field of one row that ShowsField, from the record's bytes, as ShownFields gives it.
ShownField RowField(const RecordLayout& layout, const RecordField& row,
                    std::span<const std::uint8_t> record, RunNames& names);

// Every field of the record (number from 1), from its bytes (at least what its screen reads):
// the screen's in drawing order, the command line's own after them, then those of the names
// files. Component names are looked up in their files as the screen does; a race list's slots
// by their hulls' names, or "Empty".
std::vector<ShownField> ShownFields(const RecordLayout& layout, std::int16_t number,
                                    std::span<const std::uint8_t> record, RunNames& names);

}  // namespace tarnwick
