/*
 * Checks the two streams, then TERM, then the description it names, and returns the message of the
 * first check that fails.
 */
#include "console/terminal_check.h"

#include <cstdlib>

#include <unistd.h>

#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

#include "console/terminfo_strings.h"

namespace tarnwick {
std::string TerminalProblem() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    return "tarnwick: standard input and output must be a terminal";
  }
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0')
    return "tarnwick: TERM is not set; it must name the terminal";
  // With somewhere to put the status, setupterm returns an error; given a null pointer it would
  // print a message and exit.
  int status = 0;
  // Only reads the terminal description; nothing is sent and no mode is changed.
  if (setupterm(term, STDOUT_FILENO, &status) != OK) {
    return std::string("tarnwick: TERM=") + term + " names no terminal known here";
  }
  // Looked up before del_curterm frees the description it is read from.
  const bool usable = StringCapability("cup") != nullptr;
  del_curterm(cur_term);
  if (!usable)
    return std::string("tarnwick: the terminal TERM=") + term + " cannot place the cursor";
  return {};
}

}  // namespace tarnwick
