#include "shell/main_menu.h"

#include <cstdint>

#include "console/console.h"
#include "editors/planet_editor.h"
#include "editors/race_ship_list_editor.h"
#include "editors/ship_editor.h"
#include "editors/starbase_editor.h"
#include "entry/parse_number.h"
#include "entry/read_entry.h"
#include "screens/frame.h"
#include "special/special_menu.h"

namespace tarnwick {

namespace {

// What options 1 to 4 ask for before their editor starts.
struct RecordPrompt {
  const char* word;
  RangeClass range_class;
  std::int16_t digits;
  EntryKind kind;
  void (*editor)(std::int16_t number);
};

constexpr RecordPrompt kRecordPrompts[] = {
    {"planets.", 2, 3, 4, EditPlanet},
    {"ships.", 2, 3, 4, EditShip},
    {"starbases.", 2, 3, 4, EditStarbase},
    {"race ship list.", 4, 1, 5, EditRaceShipList},
};

void EditRecord(int option) {
  const RecordPrompt& prompt = kRecordPrompts[option - 1];
  WriteText("EDITING ");
  WriteText(prompt.word);
  const std::int32_t number =
      ParseNumber(ReadEntry(prompt.range_class, prompt.digits, prompt.kind));
  if (number >= 0) prompt.editor(static_cast<std::int16_t>(number));
}

}  // namespace

void ShowMainMenu() {
  DrawFrame();
  WriteText("[1] Edit Planets.\r\n");
  WriteText("[2] Edit Ships.\r\n");
  WriteText("[3] Edit Starbases.\r\n");
  WriteText("[4] Edit Race Ship List.\r\n");
  WriteText("\r\n");
  WriteText("[5] Special.\r\n");
  WriteText("[6] Re/Design Ships.          *Not Working Yet*");
}

void RunMainMenu() {
  for (;;) {
    ShowMainMenu();
    const std::int32_t option = ParseNumber(ReadEntry(1, 1, 4));
    if (option == -1) return;
    DrawFrame();
    if (option >= 1 && option <= 4) EditRecord(option);
    if (option == 5) RunSpecialMenu();
  }
}

}  // namespace tarnwick
