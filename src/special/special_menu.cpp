#include "special/special_menu.h"

#include <span>
#include <string>

#include "console/console.h"
#include "editors/planet_layout.h"
#include "entry/change_field.h"
#include "entry/field_spec.h"
#include "entry/read_entry.h"
#include "files/game_files.h"
#include "screens/frame.h"
#include "screens/missing_files.h"
#include "special/contact_address.h"
#include "special/ship_type_list.h"

namespace tarnwick {

namespace {

constexpr std::int16_t kAllPlanets = 0;

// The planet fields each bulk change writes, in the order they are asked for. Unlike the
// planet editor's, the labels have no leading blank and the minerals' are of one width.
constexpr FieldSpec kTemperature[] = {{"PT", 81, 1, 3, 2, "Planet Temp"}};
constexpr FieldSpec kAmorphousNatives[] = {{"NR", 79, 2, 1, 1, "Amorphous Race  [5]"}};
constexpr FieldSpec kSurfaceMinerals[] = {
    {"NS", 13, 4, 5, 1, "Neutronium on Surface"},
    {"TS", 17, 4, 5, 1, "Tritanium  on Surface"},
    {"DS", 21, 4, 5, 1, "Duranium   on Surface"},
    {"MS", 25, 4, 5, 1, "Molybdenum on Surface"},
};

// Options 1 to 3 in turn.
constexpr std::span<const FieldSpec> kBulkChanges[] = {kTemperature, kAmorphousNatives,
                                                       kSurfaceMinerals};

// Opens pdata.hst for one bulk change and makes its calls; the entry becomes "-1" when the
// file cannot be opened, so that the menu ends.
void ChangeAllPlanets(std::span<const FieldSpec> fields, std::string& entry) {
  HostFile.Bind("pdata.hst");
  if (!HostFile.Open()) {
    entry = ShowMissingFiles();
    return;
  }
  // Esc at one value's prompt skips that value alone.
  for (const FieldSpec& field : fields) {
    // The journal shows each planet's value as the planet screen does.
    const RecordField* shown = FindField(kPlanetLayout, field.code);
    ChangeField(
        kAllPlanets, kPlanetRecordSize, field,
        [shown](std::span<const std::uint8_t> bytes) { return FieldBytesText(*shown, bytes); });
  }
  HostFile.Close();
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
  std::string entry;
  do {
    ShowSpecialMenu();
    entry = ReadEntry(5, 1, 4);
    if (entry == "1" || entry == "2" || entry == "3") {
      ChangeAllPlanets(kBulkChanges[entry[0] - '1'], entry);
    }
    if (entry == "4") WriteShipTypeList();
  } while (entry != "-1");
}

}  // namespace tarnwick
