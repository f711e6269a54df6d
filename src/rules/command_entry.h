// A value given on the command line, taken as the field's prompt would take it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "records/record_layout.h"
#include "records/spec_tables.h"
#include "rules/field_value.h"

namespace tarnwick {

// What value writes into the row's whole field, read once; nullopt where it is refused.
// A number is decimal digits, leading zeros allowed, after a minus sign where the field's range
// goes below 0, within AcceptedNumbers; a race also takes A and B. A text has at most the
// field's length in printable characters, its case kept (codes are case-sensitive: the game
// holds lower-case friendly codes that mean something; only the screen's prompt upper-cases
// what it types); "-1" and an empty text are refused. A name has 1 to its length in glyphs as show
// prints them (UTF-8), case kept, none that stands for a control code; a field never written takes
// nothing.
std::optional<FieldValue> CommandValue(const RecordLayout& layout, const RecordField& row,
                                       std::string_view value, SpecTables* specs);

// Why a text or a name refuses value, where what the field takes does not say it alone: the
// first character it may not hold, quoted as typed ("'\u00e4' is not printable ASCII", "'\u2603'
// has no glyph in the game's character set"), or its length. Empty for a value it takes, and
// for a number field, whose range says it all.
std::string RefusalReason(const FieldSpec& field, std::string_view value);

}  // namespace tarnwick
