/*
 * Joins the planet file's name, layout and code lookup in one constant and runs the shared record
 * loop on it.
 */
#include "editors/planet_editor.h"

#include "editors/planet_layout.h"
#include "editors/record_editor.h"

namespace tarnwick {

const RecordEditor kPlanetEditor = {"pdata.hst", kPlanetLayout, 2, 7, FindField};

void EditPlanet(std::int16_t planet_number) {
  RunRecordEditor(kPlanetEditor, planet_number);
}

}  // namespace tarnwick
