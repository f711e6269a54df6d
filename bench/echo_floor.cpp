// The floor of the end-to-end key figure: a raw echo of every key, until Esc.
#include <termios.h>
#include <unistd.h>

int main() {
  termios before{};
  tcgetattr(STDIN_FILENO, &before);
  termios raw = before;
  cfmakeraw(&raw);
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  char key = 0;
  while (read(STDIN_FILENO, &key, 1) == 1 && key != '\x1b') {
    if (write(STDOUT_FILENO, &key, 1) != 1) break;
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &before);
  return 0;
}
