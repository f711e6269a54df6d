#pragma once

#include <cstdint>

#include "entry/field_spec.h"
#include "journal/apply_change.h"

namespace tarnwick {

// Asks for a field's new value and writes it into one record of HostFile (record number 1
// or more) or into every record (0), journaled, then shows "NEW VALUE " and waits for a key.
// show gives the field's value as the screen shows it, for the journal. HostFile must be
// open; it is left open.
void ChangeField(std::int16_t record_number, std::int16_t record_size, const FieldSpec& field,
                 const ShowField& show);

}  // namespace tarnwick
