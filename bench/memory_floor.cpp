// The floor of the memory figure: the least a wide-character curses program does to show a
// full 80 x 25 screen in colour, then wait for a key.
#include <clocale>

#define NCURSES_WIDECHAR 1
#include <curses.h>

int main() {
  std::setlocale(LC_ALL, "");
  initscr();
  raw();
  noecho();
  start_color();
  for (short pair = 1; pair < 16; ++pair) init_pair(pair, pair, COLOR_BLUE);
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < 80; ++column) {
      const wchar_t glyph[2] = {static_cast<wchar_t>(L'\u2591' + (row + column) % 3), L'\0'};
      cchar_t cell{};
      setcchar(&cell, glyph, A_NORMAL, static_cast<short>(1 + (row + column) % 15), nullptr);
      mvwadd_wch(stdscr, row, column, &cell);
    }
  }
  refresh();
  getch();
  endwin();
  return 0;
}
