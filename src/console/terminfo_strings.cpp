/*
 * Looks up terminfo strings by name, strips their padding marks and joins them into plain bytes. A
 * capability the terminal lacks becomes an empty string, so the joined sequences simply go without
 * it. A description must already be loaded, as every lookup reads the current one.
 */
#include "console/terminfo_strings.h"

#include <cstdio>

#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

#include "console/text_screen.h"
#include "text/cp437.h"

namespace tarnwick {
namespace {

// A capability without the padding delays of old terminals ("$<5>").
std::string Capability(const char* text) {
  std::string bytes;
  if (text == nullptr) return bytes;
  for (const char* c = text; *c != '\0'; ++c) {
    // In "ab$<5>c" the inner loop stops on '>' and the outer ++c steps over it, leaving "abc".
    if (c[0] == '$' && c[1] == '<') {
      while (*c != '\0' && *c != '>') ++c;
      // An unclosed "$<" ends at the terminator; going on would step past it.
      if (*c == '\0') break;
      continue;
    }
    bytes += *c;
  }
  return bytes;
}

std::string Named(const char* name) {
  return Capability(StringCapability(name));
}

std::string PlaceCursor(int column, int row) {
  const char* cup = StringCapability("cup");
  if (cup == nullptr) return {};
  // cup takes the row first and counts from 0, so column 1, row 1 is sent as 0, 0.
  return Capability(tiparm(cup, row - 1, column - 1));
}

bool Blank(std::uint8_t code) {
  return code == ' ' || code == 0x00 || code == 0xFF;
}

}  // namespace

const char* StringCapability(const char* name) {
  const char* text = tigetstr(name);
  // curses marks a name that is no string capability with -1.
  return text == reinterpret_cast<const char*>(-1) ? nullptr : text;
}

std::string ResetSequence() {
  return Named("sgr0") + Named("cnorm") + Named("rmkx") + Named("rmcup");
}

void LeaveScreenText(const TextScreen& screen, bool utf8) {
  std::string bytes = Named("clear");
  for (int row = 1; row <= kScreenRows; ++row) {
    int first = 1;
    int last = kScreenColumns;
    while (first <= last && Blank(screen.At(first, row).code)) ++first;
    while (last >= first && Blank(screen.At(last, row).code)) --last;
    // On a blank row first reaches 81 while last stays 80.
    if (first > last) continue;
    bytes += PlaceCursor(first, row);
    for (int column = first; column <= last; ++column) {
      const std::uint8_t code = screen.At(column, row).code;
      bytes += utf8 ? Cp437ToUtf8(code) : std::string(1, Cp437ToAscii(code));
    }
  }
  // Comes last, because writing the rows moved the cursor.
  bytes += PlaceCursor(screen.CursorColumn(), screen.CursorRow());
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::fflush(stdout);
}

}  // namespace tarnwick
