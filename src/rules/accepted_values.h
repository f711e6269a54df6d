// What the command line takes for a field, whatever its screen's prompt takes: what the
// field can hold and the game's files allow.
#pragma once

#include <cstdint>
#include <string>

#include "records/record_layout.h"
#include "records/spec_tables.h"

namespace tarnwick {

// The numbers a number field takes; none (lowest above highest) for a field never written.
struct NumberRange {
  std::int32_t lowest;
  std::int32_t highest;
};

// Owners 0 to 11 (0: nobody), happiness -300 to 100, beams, tubes and bays 0 to 20, a
// component number no larger than its specification file's count (where specs has it), a
// field changed by key its own range, and any other number 0 to the largest its whole width
// holds; the temperature as 100 minus what its word holds.
NumberRange AcceptedNumbers(const RecordLayout& layout, const RecordField& row, SpecTables* specs);

// Whether the field takes a race by the race prompt's letters too: A for 10, B for 11.
bool TakesRaceLetters(const RecordField& row);

// The same in the command line's words: "0 to 32767", "-300 to 100", "0 or 1", "0 to 11, A
// or B", "up to 3 printable ASCII characters"; a component's range without specs names its
// file ("0 to the engines of ENGSPEC.DAT").
std::string AcceptedValuesText(const RecordLayout& layout, const RecordField& row,
                               SpecTables* specs);

}  // namespace tarnwick
