// The loop every record screen runs: open the file, draw the record, read a code, change
// the field it names, close, and again until Esc.
#pragma once

#include <cstdint>

#include "records/record_layout.h"

namespace tarnwick {

// Shows record 1 to 500 of the layout's file until Esc at the code prompt; a file that
// cannot be opened gives the missing-files screen and ends the editor.
void RunRecordEditor(const RecordLayout& layout, std::int16_t record_number);

// The three record screens of the main menu, each on its record's description.
void EditPlanet(std::int16_t planet_number);    // pdata.hst
void EditShip(std::int16_t record_number);      // ship.hst, with its components' names
void EditStarbase(std::int16_t record_number);  // bdata.hst, fields and storage

}  // namespace tarnwick
