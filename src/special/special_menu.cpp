#include "special/special_menu.h"

#include <optional>
#include <string>

#include "console/console.h"
#include "entry/change_field.h"
#include "rules/parse_number.h"
#include "entry/read_entry.h"
#include "files/game_files.h"
#include "records/planet_record.h"
#include "screens/frame.h"
#include "screens/missing_files.h"
#include "special/bulk_changes.h"
#include "special/contact_address.h"
#include "special/ship_type_list.h"

namespace tarnwick {

namespace {

// Opens pdata.hst for one bulk change and makes its calls; false when the file cannot be
// opened, after the missing-files screen, so that the menu ends.
bool ChangeAllPlanets(int option) {
  HostFile.Bind(std::string(kPlanetLayout.file_name));
  if (!HostFile.Open()) {
    ShowMissingFiles();
    return false;
  }
  // Esc at one value's prompt skips that value alone.
  for (const BulkField& field : BulkChange(option)) {
    ChangeField(HostFile, kPlanetLayout, kAllRecords, BulkChosenField(field));
  }
  HostFile.Close();
  return true;
}

}  // namespace

void ShowSpecialMenu() {
  DrawFrame();
  MoveCursor(1, 7);
  WriteText("SPECIAL MENU\r\n");
  WriteText("\r\n");
  WriteText("This menu has options that users have asked me to add because it takes to long\r\n");
  WriteText("to do them with the other menus.  If you would like to a option added to this\r\n");
  WriteText("menu, then e-mail me at ");
  WriteText(kContactAddress);
  WriteText("\r\n");
  WriteText("\r\n");
  WriteText("[1] Change all planets temp to (000-100)\r\n");
  WriteText("[2] Change all Amorphous Natives into (0-9)\r\n");
  WriteText("[3] Change each mineral on all planets to (0-99,999)\r\n");
  WriteText("\r\n");
  WriteText("[4] Create TARNWICK.DAT (So you can print out the Ship Type List)\r\n");
}

void RunSpecialMenu() {
  for (;;) {
    ShowSpecialMenu();
    const std::optional<std::string> entry =
        ReadEntry(RangeClass::kSpecialOption, 1, EntryKind::kFromOne);
    if (!entry) return;
    const int option = ParseNumber(*entry);
    if (option >= 1 && option <= 3 && !ChangeAllPlanets(option)) return;
    if (option == 4) WriteShipTypeList();
  }
}

}  // namespace tarnwick
