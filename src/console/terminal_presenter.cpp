#include "console/terminal_presenter.h"

#include <array>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <langinfo.h>
#include <unistd.h>

#define NCURSES_NOMACROS
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include "console/esc_delay.h"
#include "console/key_translation.h"
#include "console/terminfo_strings.h"
#include "console/text_screen.h"
#include "text/cp437.h"

namespace tarnwick {
namespace {

// Ctrl-Z, which the terminal's raw mode hands over as a character rather than a signal.
constexpr std::uint32_t kSuspendKey = 0x1A;

bool SameRow(const TextScreen& a, const TextScreen& b, int row) {
  for (int column = 1; column <= kScreenColumns; ++column) {
    if (a.At(column, row) != b.At(column, row)) return false;
  }
  return true;
}

}  // namespace

StopSignal::StopSignal(int signal_number)
    : std::runtime_error("stopped by signal " + std::to_string(signal_number)),
      signal_number_(signal_number) {}

TerminalPresenter::TerminalPresenter() : guard_(STDIN_FILENO, STDOUT_FILENO) {
  std::setlocale(LC_ALL, "");
  utf8_ = std::string_view(nl_langinfo(CODESET)) == "UTF-8";
  // Curses would take LINES and COLUMNS left in the environment over the size the terminal
  // reports, and then miss every resize.
  unsetenv("LINES");
  unsetenv("COLUMNS");
  curses_ = newterm(nullptr, stdout, stdin);
  if (curses_ == nullptr) throw std::runtime_error("the terminal cannot be set up");
  set_term(curses_);
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  // Every frame is drawn whole before the next key is read, so curses need not look for keys
  // typed ahead while it writes one; that look cost two system calls a frame.
  typeahead(-1);
  // Never block inside curses: the guard waits, where a signal can end the wait.
  wtimeout(stdscr, 0);
  esc_delay_ms_ = EscDelayFromEnvironment();
  set_escdelay(esc_delay_ms_);
  for (const KeySequence& sequence : KnownKeySequences()) {
    define_key(sequence.bytes.c_str(), sequence.key_code);
  }
  // Until curses has once been left and resumed it flushes after every cursor move, and a
  // frame reaches the terminal in pieces. Left and resumed at once, before anything is shown,
  // each frame is one write from then on. Before the colours are started: a resume with them
  // on would reset the terminal's palette with a control string.
  endwin();
  wrefresh(stdscr);
  SetUpColours();
  // The first frame clears the terminal in the colours now set, as curses' first refresh does.
  clearok(curscr, TRUE);
  guard_.SetResetSequence(ResetSequence());
}

TerminalPresenter::~TerminalPresenter() {
  Restore();
  delscreen(curses_);
}

void TerminalPresenter::SetUpColours() {
  const bool colours = has_colors();
  if (colours) start_color();
  depth_ = DepthFor(colours, COLORS, COLOR_PAIRS);
  for (int pair = 1; pair < PairsUsed(depth_); ++pair) {
    const PairColours pair_colours = ColoursOfPair(pair, depth_);
    init_pair(static_cast<short>(pair), static_cast<short>(pair_colours.text),
              static_cast<short>(pair_colours.background));
  }
}

bool TerminalPresenter::LargeEnough() const {
  return getmaxy(stdscr) >= kScreenRows && getmaxx(stdscr) >= kScreenColumns;
}

void TerminalPresenter::Draw(const TextScreen& screen) {
  if (LargeEnough()) {
    DrawScreen(screen);
  } else {
    werase(stdscr);
    DrawSizeNotice();
    drawn_.reset();
  }
  for (; bells_sounded_ < screen.BellCount(); ++bells_sounded_) beep();
  wrefresh(stdscr);
}

// Only the rows that changed since the last frame are handed to curses: it compares what
// it is given with the terminal cell by cell, and most keys change one row.
void TerminalPresenter::DrawScreen(const TextScreen& screen) {
  if (!drawn_) werase(stdscr);
  std::array<cchar_t, kScreenColumns> cells{};
  for (int row = 1; row <= kScreenRows; ++row) {
    if (drawn_ && SameRow(*drawn_, screen, row)) continue;
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = screen.At(column, row);
      const CellStyle style = StyleFor(cell.text_colour, cell.background, depth_);
      const wchar_t glyph[2] = {utf8_ ? static_cast<wchar_t>(Cp437ToUnicode(cell.code))
                                      : static_cast<wchar_t>(Cp437ToAscii(cell.code)),
                                L'\0'};
      setcchar(&cells[column - 1], glyph, style.bold ? A_BOLD : A_NORMAL,
               static_cast<short>(style.pair), nullptr);
    }
    mvwadd_wchnstr(stdscr, row - 1, 0, cells.data(), kScreenColumns);
  }
  wmove(stdscr, screen.CursorRow() - 1, screen.CursorColumn() - 1);
  drawn_ = screen;
}

void TerminalPresenter::DrawSizeNotice() {
  const int rows = getmaxy(stdscr);
  const int columns = getmaxx(stdscr);
  const std::array<std::string, 4> notice = {
      "TARNWICK needs a terminal",
      "of " + std::to_string(kScreenColumns) + " x " + std::to_string(kScreenRows) + " or more.",
      "This one is " + std::to_string(columns) + " x " + std::to_string(rows) + ".",
      "Please make it larger.",
  };
  for (int row = 0; row < rows && row < static_cast<int>(notice.size()); ++row) {
    mvwaddnstr(stdscr, row, 0, notice[row].c_str(), columns);
  }
}

std::uint8_t TerminalPresenter::ReadKey(const TextScreen& screen) {
  if (scan_code_) {
    const std::uint8_t scan_code = *scan_code_;
    scan_code_.reset();
    return scan_code;
  }
  Draw(screen);
  for (;;) {
    const CursesKey key = *NextKey(screen, TerminalGuard::kForever);
    if (!key.is_key_code && key.value == kSuspendKey) {
      Suspend(screen, true);
      continue;
    }
    if (!LargeEnough()) continue;  // keys typed at the size notice are dropped
    if (!key.is_key_code && DroppedUnknownSequence(screen, key.value)) continue;
    const DosKey dos_key = TranslateKey(key.is_key_code, key.value);
    if (dos_key.length == 0) continue;
    if (dos_key.length == 2) scan_code_ = dos_key.codes[1];
    return dos_key.codes[0];
  }
}

// Ctrl-Z stops the whole process group, as the terminal's own would: a wrapper the program
// runs under (make, sh -c) stops with it and the shell takes the terminal back. SIGTSTP from
// outside stops this process alone. The terminal is given back first, as nothing may be
// written to it once the shell has it. On fg the screen comes back as it was, so the entry goes
// on where it stood; curses' first refresh after endwin looks again at the terminal's size.
void TerminalPresenter::Suspend(const TextScreen& screen, bool whole_group) {
  if (!guard_.MayStop()) return;
  endwin();
  guard_.Stop(whole_group);
  Draw(screen);
}

// The next key, or none when wait_ms (unless kForever) has passed without one. A resize is
// acted on here, whatever is being read.
std::optional<TerminalPresenter::CursesKey> TerminalPresenter::NextKey(const TextScreen& screen,
                                                                       int wait_ms) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(wait_ms);
  for (;;) {
    if (const int signal_number = TerminalGuard::PendingStop()) throw StopSignal(signal_number);
    if (TerminalGuard::TakeSuspendRequest()) Suspend(screen, false);
    wint_t key = 0;
    const int status = wget_wch(stdscr, &key);
    if (status == KEY_CODE_YES && key == KEY_RESIZE) {
      clearok(curscr, TRUE);  // the terminal may have rewrapped what it showed
      drawn_.reset();
      Draw(screen);
      continue;
    }
    if (status != ERR) return CursesKey{status == KEY_CODE_YES, static_cast<std::uint32_t>(key)};
    int timeout_ms = TerminalGuard::kForever;
    if (wait_ms != TerminalGuard::kForever) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) return std::nullopt;
      timeout_ms = static_cast<int>(left.count());
    }
    if (!guard_.WaitForInput(timeout_ms)) throw StopSignal(SIGHUP);
  }
}

// Curses gives an Esc by itself when no known key begins with the Esc and what came with it.
// If more came within the Esc delay (which curses has already waited), the Esc began a sequence
// that no key stands for, and all of it is dropped; so is a sequence that an 8-bit introducer
// begins. Each of its keys must come within the Esc delay of the one before. False for a lone
// Esc, which is the Esc key, and for any other key.
bool TerminalPresenter::DroppedUnknownSequence(const TextScreen& screen, std::uint32_t first) {
  std::optional<UnknownSequence> sequence = UnknownSequence::BegunBy(first);
  if (!sequence) return false;
  const bool after_esc = first == dos_key::kEsc;
  std::optional<CursesKey> key = NextKey(screen, after_esc ? 0 : esc_delay_ms_);
  if (!key) return !after_esc;
  for (;;) {
    switch (sequence->Take(key->is_key_code, key->value)) {
      case SequencePart::kGoesOn:
        break;
      case SequencePart::kEnds:
        return true;
      case SequencePart::kNotPart:
        if (key->is_key_code) {
          ungetch(static_cast<int>(key->value));
        } else {
          unget_wch(static_cast<wchar_t>(key->value));
        }
        return true;
    }
    key = NextKey(screen, esc_delay_ms_);
    if (!key) return true;
  }
}

void TerminalPresenter::Restore() {
  if (!active_) return;
  active_ = false;
  endwin();
  guard_.Release();
}

void TerminalPresenter::LeaveOnTerminal(const TextScreen& screen) const {
  LeaveScreenText(screen, utf8_);
}

}  // namespace tarnwick
