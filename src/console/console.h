// The one console of the program and the text-console operations every screen uses.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/key_source.h"
#include "console/text_screen.h"

namespace tarnwick {

struct Console {
  TextScreen screen;          // what the user sees
  KeySource* keys = nullptr;  // the terminal, or a script in tests
};

extern Console console;

void SetTextColour(int colour);
void SetBackground(int colour);
void ClearScreen();
void ClearToEndOfLine();
void MoveCursor(int column, int row);
void WriteChar(std::uint8_t code);
void WriteText(std::string_view text);
void WriteNumber(std::int32_t number);
// Waits for one key without echo; an extended key reads as 0, then its scan code.
std::uint8_t ReadKey();

}  // namespace tarnwick
