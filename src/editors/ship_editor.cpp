/*
 * Joins the ship file's name, layout and code lookup in one constant and runs the shared record
 * loop on it.
 */
#include "editors/ship_editor.h"

#include "editors/record_editor.h"
#include "editors/ship_layout.h"

namespace tarnwick {

const RecordEditor kShipEditor = {"ship.hst", kShipLayout, 2, 7, FindField};

void EditShip(std::int16_t record_number) {
  RunRecordEditor(kShipEditor, record_number);
}

}  // namespace tarnwick
