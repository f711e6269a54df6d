/*
 * Passes the drawing calls on to the one shared console's screen, and key reads to its key source,
 * which is handed that same screen.
 */
#include "console/console.h"

#include <stdexcept>

namespace tarnwick {

Console console;

void SetTextColour(int colour) {
  console.screen.SetTextColour(colour);
}
void SetBackground(int colour) {
  console.screen.SetBackground(colour);
}
void ClearScreen() {
  console.screen.Clear();
}
void ClearToEndOfLine() {
  console.screen.ClearToEndOfLine();
}
void MoveCursor(int column, int row) {
  console.screen.MoveCursor(column, row);
}
void WriteChar(std::uint8_t code) {
  console.screen.WriteChar(code);
}
void WriteText(std::string_view text) {
  console.screen.WriteText(text);
}
void WriteNumber(std::int32_t number) {
  console.screen.WriteNumber(number);
}

std::uint8_t ReadKey() {
  // The source starts out null, so it must be set before the first read; drawing works without it.
  if (console.keys == nullptr) throw std::logic_error("the console has no key source");
  return console.keys->ReadKey(console.screen);
}

}  // namespace tarnwick
