// How the command line and the journal name the rows of a record: by a screen's code, or by
// a key for a field the screens give no code.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/record_layout.h"

namespace tarnwick {

// The label as the screen draws it, less its blanks and its closing "=".
std::string ScreenLabel(const Label& pieces);

// The row's key: its code as RowCode spells it, or for a field without one its label in
// snake case ("Ship Num" is ship_num, "Waypoint dX" waypoint_dx).
// Spelled once for the program's life: every layout and row is one of its constants.
const std::string& FieldKey(const RecordLayout& layout, const RecordField& row);

// Whether the command line changes the row by its key: a row with no code that takes values.
bool ChangedByKey(const RecordField& row);

// Every row of the record the command line shows, the screen's in drawing order (less those
// that show another row's bytes again), then the command line's own.
// They are spelled once for the program's life.
const std::vector<const RecordField*>& CommandRows(const RecordLayout& layout);

// The row the key names and changes, or null: keys are matched exactly.
const RecordField* FindKeyField(const RecordLayout& layout, std::string_view key);

// The first of the command rows whose key is key, those no change writes too; null for none.
const RecordField* FindRowByKey(const RecordLayout& layout, std::string_view key);

// FindField's row: the first field of its own (no slot) whose code is code; null for none.
const RecordField* FindCodedField(const RecordLayout& layout, std::string_view code);

// The row of the record's owner: its RA field, or its owner key; null for a kind without one.
const RecordField* OwnerRow(const RecordLayout& layout);

// The race that owns the record (OwnerRow); 0 for a kind of record without one.
std::int32_t OwnerRace(const RecordLayout& layout, std::span<const std::uint8_t> record);

// Whether a record holds anything, as its description says: one that empty_without_owner makes
// empty without an owner, or with every field of held_by 0, holds nothing then (a ship, a
// starbase, a minefield); a planet and a race list
// always hold themselves. No bytes hold nothing.
bool HoldsRecord(const RecordLayout& layout, std::span<const std::uint8_t> record);

// The row that holds the record's own number (the description's own_number), which no
// command changes; null for a kind without one.
const RecordField* OwnNumberRow(const RecordLayout& layout);

// The row a name chooses for the command line and the journal: a key, or else a code as the
// screen's chooser takes it; null for none.
const RecordField* ChooseCommandField(const RecordLayout& layout, std::string_view name);

}  // namespace tarnwick
