/*
 * Runs one loop for the planet, ship and starbase screens, which differ only in the layout they
 * pass. The file is opened and closed on each pass, so every drawing starts from a freshly opened
 * file, and a failed open on a later pass ends the editor just as on the first.
 */
#include "editors/record_editor.h"

#include <optional>
#include <string>

#include "editors/draw_record.h"
#include "entry/change_field.h"
#include "entry/read_entry.h"
#include "files/game_files.h"
#include "records/planet_record.h"
#include "records/ship_record.h"
#include "records/starbase_record.h"
#include "screens/frame.h"
#include "screens/missing_files.h"

namespace tarnwick {

void RunRecordEditor(const RecordLayout& layout, std::int16_t record_number) {
  HostFile.Bind(std::string(layout.file_name));
  for (;;) {
    if (!HostFile.Open()) {
      ShowMissingFiles();
      return;
    }
    DrawFrame();
    DrawRecord(layout, HostFile, record_number);
    const std::optional<std::string> code = ReadEntry(layout.code_prompt);
    // Esc and a code that names no field both give a null pointer and change nothing; they part
    // only after the close, where an unknown code starts a new pass.
    if (const RecordField* chosen = code ? layout.choose_field(layout, *code) : nullptr) {
      // The change names the field by the code as it was typed ("H05").
      ChangeField(HostFile, layout, record_number, {*chosen, *code, FieldLabel(*chosen)});
    }
    // Closed before the test for Esc, so the file is not left open on return.
    HostFile.Close();
    if (!code) return;
  }
}

void EditPlanet(std::int16_t planet_number) {
  RunRecordEditor(kPlanetLayout, planet_number);
}

void EditShip(std::int16_t record_number) {
  RunRecordEditor(kShipLayout, record_number);
}

void EditStarbase(std::int16_t record_number) {
  RunRecordEditor(kStarbaseLayout, record_number);
}

}  // namespace tarnwick
