#include "editors/ship_editor.h"

#include "editors/record_editor.h"
#include "editors/ship_layout.h"

namespace tarnwick {

void EditShip(std::int16_t record_number) {
  RunRecordEditor({"ship.hst", kShipLayout, 2, 7, FindField}, record_number);
}

}  // namespace tarnwick
