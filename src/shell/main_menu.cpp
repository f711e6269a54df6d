#include "shell/main_menu.h"

#include <cstdint>
#include <optional>
#include <string>

#include "console/console.h"
#include "editors/race_ship_list_editor.h"
#include "editors/record_editor.h"
#include "rules/parse_number.h"
#include "entry/read_entry.h"
#include "screens/frame.h"
#include "special/special_menu.h"

namespace tarnwick {

namespace {

// What options 1 to 4 ask for before their editor starts.
struct RecordPrompt {
  const char* word;
  EntryPrompt number;
  void (*editor)(std::int16_t number);
};

constexpr EntryPrompt kRecordNumber = {RangeClass::kRecordNumber, 3, EntryKind::kFromOne};
constexpr EntryPrompt kRaceNumber = {RangeClass::kNoRange, 1, EntryKind::kRace};

constexpr RecordPrompt kRecordPrompts[] = {
    {"planets.", kRecordNumber, EditPlanet},
    {"ships.", kRecordNumber, EditShip},
    {"starbases.", kRecordNumber, EditStarbase},
    {"race ship list.", kRaceNumber, EditRaceShipList},
};

void EditRecord(int option) {
  // Option 1 picks entry 0 and option 4 entry 3; RunMainMenu checks the range first, as other
  // options would index outside the table.
  const RecordPrompt& prompt = kRecordPrompts[option - 1];
  WriteText("EDITING ");
  WriteText(prompt.word);
  // Esc gives no entry, so the editor is skipped and the menu is drawn again.
  if (const std::optional<std::string> number = ReadEntry(prompt.number)) {
    prompt.editor(static_cast<std::int16_t>(ParseNumber(*number)));
  }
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
    const std::optional<std::string> entry =
        ReadEntry(RangeClass::kMenuOption, 1, EntryKind::kFromOne);
    if (!entry) return;
    const std::int32_t option = ParseNumber(*entry);
    DrawFrame();
    // An option that matches neither test, such as 6, just redraws the menu.
    if (option >= 1 && option <= 4) EditRecord(option);
    if (option == 5) RunSpecialMenu();
  }
}

}  // namespace tarnwick
