// The built program in a pseudo-terminal, with libvterm as the terminal: start it, type,
// read the screen, and wait (bounded polls, never fixed sleeps) for what should come.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>
#include <termios.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

typedef struct VTerm VTerm;
typedef struct VTermScreen VTermScreen;

namespace tarnwick::testing {

// What terminals send for keys: ESC [ in the normal cursor mode, ESC O in the application
// mode that curses switches on. The program must take both.
namespace keys {
inline constexpr std::string_view kEnter = "\r";
inline constexpr std::string_view kBackspace = "\x7f";
inline constexpr std::string_view kTab = "\t";
inline constexpr std::string_view kUp = "\x1b[A";
inline constexpr std::string_view kUpApplication = "\x1bOA";
inline constexpr std::string_view kDown = "\x1b[B";
inline constexpr std::string_view kLeftApplication = "\x1bOD";
inline constexpr std::string_view kHome = "\x1b[1~";
inline constexpr std::string_view kDelete = "\x1b[3~";
inline constexpr std::string_view kPageDown = "\x1b[6~";
inline constexpr std::string_view kF1 = "\x1bOP";
inline constexpr std::string_view kF1Tilde = "\x1b[11~";
inline constexpr std::string_view kF10 = "\x1b[21~";
}  // namespace keys

// The prompt of the shell that TerminalOptions::typed_at_a_shell starts.
inline constexpr std::string_view kShellPrompt = "shell$ ";

struct TerminalOptions {
  int columns = 80;
  int rows = 25;
  // Set (a value) or removed (no value) on top of the harness's own TERM=xterm-256color
  // and LC_ALL=C.UTF-8. Beforehand the caller's TERM*, LANG*, LC_*, ESCDELAY, SSH_*, LINES
  // and COLUMNS are removed, so the program sees only what a test chose.
  std::vector<std::pair<std::string, std::optional<std::string>>> environment{};
  bool input_from_null = false;             // standard input from /dev/null, not the terminal
  bool output_to_null = false;              // standard output to /dev/null
  bool error_to_pipe = false;               // standard error kept for ErrorOutput, not shown
  std::optional<rlim_t> file_size_limit{};  // the program's RLIMIT_FSIZE, in bytes
  // Started as a shell with job control starts a job: in a process group of its own, in the
  // foreground of the terminal, below a session leader that waits for it. Only there does
  // a stop signal stop it (the kernel drops one sent to an orphaned process group).
  bool as_shell_job = false;
  // The program is run through this command (an absolute path, then its arguments).
  std::vector<std::string> run_through{};
  // Given to the program after its name.
  std::vector<std::string> arguments{};
  // In place of the program, an interactive bash with job control (no start-up files, no
  // history, kShellPrompt as its prompt) runs in the terminal, and this command line is typed
  // at its prompt, as a user starts the program. Stopped and Signal then concern the program,
  // found among the shell's descendants; Exited and ExitCode concern the shell.
  std::optional<std::string> typed_at_a_shell{};
};

class TerminalSession {
 public:
  TerminalSession();
  ~TerminalSession();  // a program still running is killed
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Runs the program with directory as its current directory.
  void Start(const std::filesystem::path& directory, const TerminalOptions& options = {});

  // Sends bytes as one write: typed text, or a key's escape sequence from keys::.
  void Type(std::string_view bytes);
  // A lone Esc. Whatever is typed next waits until the screen shows that the program took
  // it, so the two are never read as one escape sequence.
  void PressEsc();
  // Lets time pass, the screen kept up to date: for a gap between keys that is itself what
  // a test is about, never to wait for a result.
  void Pause(int milliseconds);
  void Resize(int columns, int rows);
  // Sent to the program itself, also when it runs as a shell's job.
  void Signal(int signal_number);

  // Each wait polls for at most a few seconds; a failure shows the last screen seen.
  ::testing::AssertionResult WaitUntil(std::string_view what, const std::function<bool()>& done);
  // Text (UTF-8) at a column and row, both from 1.
  ::testing::AssertionResult WaitForText(int column, int row, std::string_view text);
  ::testing::AssertionResult WaitForRow(int row, std::string_view text);  // see Row
  ::testing::AssertionResult WaitForCursor(int column, int row);
  // Until the program has read every byte typed so far from the terminal.
  ::testing::AssertionResult WaitForInputTaken();
  ::testing::AssertionResult WaitForExit();
  // Until the program has stopped (job control), for as_shell_job and typed_at_a_shell.
  ::testing::AssertionResult WaitForStop();
  // Until the shell of typed_at_a_shell waits at its prompt on the normal screen.
  ::testing::AssertionResult WaitForShellPrompt();
  bool Stopped() const;

  // The screen now; columns and rows from 1.
  std::string Row(int row) const;  // UTF-8, without its trailing blanks
  std::string TextAt(int column, int row, int length) const;
  // One hex digit per cell for its DOS text colour (ANSI colours turned back); a blank for
  // a blank cell, whose text colour cannot be seen; '?' for the terminal's default colour
  // or one beyond the 16.
  std::string TextColoursAt(int column, int row, int length) const;
  // One digit per cell for its DOS background colour; '?' as above.
  std::string BackgroundsAt(int column, int row, int length) const;
  bool Bold(int column, int row) const;
  int CursorColumn() const;
  int CursorRow() const;
  bool AlternateScreen() const { return alternate_screen_; }
  bool CursorVisible() const { return cursor_visible_; }
  int Bells() const { return bells_; }
  // How often the program set the terminal's window or icon title.
  int TitlesSet() const { return titles_set_; }
  // Every row as text, its text colours and backgrounds, the cursor and the program's end; a
  // note before Start.
  std::string Dump() const;

  // The program's end, once WaitForExit has seen it.
  bool Exited() const { return exited_; }
  int WaitStatus() const { return wait_status_; }
  int ExitCode() const;  // -1 when a signal ended it
  std::string ErrorOutput() const { return error_output_; }

  // The pseudo-terminal's modes as the program found them, and as they are now.
  const termios& ModesAtStart() const { return modes_at_start_; }
  termios ModesNow() const;
  // Every byte the program sent to the terminal.
  const std::string& Output() const { return output_; }

 private:
  void Pump(int timeout_ms);
  void KeepEscApart();
  long UnreadInput() const;

  VTerm* vterm_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int master_ = -1;
  int slave_ = -1;  // kept open so the modes can be read after the program has gone
  int error_pipe_ = -1;
  pid_t pid_ = -1;          // the child: the program, or the session leader above it
  pid_t program_pid_ = -1;  // the program
  bool exited_ = false;
  int wait_status_ = 0;
  termios modes_at_start_{};
  std::string output_;
  std::string error_output_;
  bool alternate_screen_ = false;
  bool cursor_visible_ = true;
  int bells_ = 0;
  int titles_set_ = 0;
  bool esc_pending_ = false;
  std::string screen_before_esc_;

  friend struct VTermCallbacks;
};

// Compares two sets of terminal modes, naming the first field that differs.
::testing::AssertionResult SameModes(const termios& expected, const termios& actual);

// Whether bytes sent to a terminal stay clear of what could steer it beyond the screen: no C1
// control (as a byte, or as a code point of UTF-8), no string introducer (OSC, DCS, APC, PM,
// SOS) and, when ascii_only, no byte of 0x80 or above.
::testing::AssertionResult SafeForTheTerminal(std::string_view output, bool ascii_only);

// Writes the demo game into directory with the project's own tool.
::testing::AssertionResult MakeDemoGame(const std::filesystem::path& directory);

}  // namespace tarnwick::testing
