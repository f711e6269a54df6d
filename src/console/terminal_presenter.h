// The real terminal as the console's screen and keyboard, through curses.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>

#include "console/colour_map.h"
#include "console/key_source.h"
#include "console/terminal_guard.h"
#include "console/text_screen.h"

struct screen;  // curses' SCREEN

namespace tarnwick {

// Thrown out of ReadKey when SIGTERM, SIGHUP or SIGINT came or the terminal hung up, so
// that the program unwinds, gives the terminal back and exits with 128 + the signal.
class StopSignal : public std::runtime_error {
 public:
  explicit StopSignal(int signal_number);
  int ExitStatus() const { return 128 + signal_number_; }

 private:
  int signal_number_;
};

// Shows the virtual screen at the top-left of the terminal and reads its keys as DOS key
// codes. One at a time; TerminalProblem must have found nothing against the terminal.
class TerminalPresenter : public KeySource {
 public:
  TerminalPresenter();
  ~TerminalPresenter() override;
  TerminalPresenter(const TerminalPresenter&) = delete;
  TerminalPresenter& operator=(const TerminalPresenter&) = delete;

  // Draws the screen (only what changed reaches the terminal), then waits for a key.
  std::uint8_t ReadKey(const TextScreen& screen) override;

  // Gives the terminal back as it was found. Safe to call twice.
  void Restore();
  // After Restore: leaves the screen's text on the normal terminal.
  void LeaveOnTerminal(const TextScreen& screen) const;

 private:
  // A key as curses gives it: a key code, or a character.
  struct CursesKey {
    bool is_key_code;
    std::uint32_t value;
  };

  void SetUpColours();
  bool LargeEnough() const;
  void Draw(const TextScreen& screen);
  void DrawScreen(const TextScreen& screen);
  void DrawSizeNotice();
  void Suspend(const TextScreen& screen, bool whole_group);
  std::optional<CursesKey> NextKey(const TextScreen& screen, int wait_ms);
  bool DroppedUnknownSequence(const TextScreen& screen, std::uint32_t first);

  TerminalGuard guard_;  // first made, last undone
  ::screen* curses_ = nullptr;
  bool active_ = true;
  bool utf8_ = false;
  ColourDepth depth_ = ColourDepth::kNone;
  int esc_delay_ms_ = 0;
  int bells_sounded_ = 0;
  std::optional<std::uint8_t> scan_code_;  // the second half of an extended key
  std::optional<TextScreen> drawn_;        // what curses was last given, when it was a screen
};

}  // namespace tarnwick
