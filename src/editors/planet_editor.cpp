#include "editors/planet_editor.h"

#include "editors/planet_layout.h"
#include "editors/record_editor.h"

namespace tarnwick {

void EditPlanet(std::int16_t planet_number) {
  RunRecordEditor({"pdata.hst", kPlanetLayout, 2, 7, FindField}, planet_number);
}

}  // namespace tarnwick
