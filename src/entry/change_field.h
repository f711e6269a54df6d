#pragma once

#include <cstdint>

#include "entry/field_spec.h"

namespace tarnwick {

// Asks for a field's new value and writes it into one record of HostFile (record number 1
// or more) or into every record (0), then shows "NEW VALUE " and waits for a key. HostFile
// must be open; it is left open.
void ChangeField(std::int16_t record_number, std::int16_t record_size, const FieldSpec& field);

}  // namespace tarnwick
