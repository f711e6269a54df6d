#pragma once

#include <cstdint>

#include "editors/record_editor.h"

namespace tarnwick {

// The planet screen's file, record and codes, which the command line shares.
extern const RecordEditor kPlanetEditor;

// Shows planet 1 to 500 of pdata.hst and changes its fields by code until Esc.
void EditPlanet(std::int16_t planet_number);

}  // namespace tarnwick
