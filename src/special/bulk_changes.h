// The three changes the special menu makes to every planet, built on the planet record's
// description: which rows each writes, with the labels the menu asks for them by.
#pragma once

#include <span>
#include <string_view>

#include "change/field_edits.h"

namespace tarnwick {

struct BulkField {
  std::string_view code;   // the planet row it writes
  std::string_view label;  // unlike the planet screen's: no leading blank, minerals alike
  bool amorphous_only;     // written only where the planet's natives are amorphous
};

// Options 1 to 3 of the special menu: the fields each asks for, in turn.
std::span<const BulkField> BulkChange(int option);

// The special menu's field that writes the planet row, or null for a row it leaves.
const BulkField* BulkFieldOf(const RecordField& row);

// The field as ChangeField writes it into every planet: only those with amorphous natives for
// the native race.
ChosenField BulkChosenField(const BulkField& field);

}  // namespace tarnwick
