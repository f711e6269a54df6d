#include "terminal_harness.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>

#include <vterm.h>

extern char** environ;

namespace tarnwick::testing {

namespace {

using Clock = std::chrono::steady_clock;

// Long enough for a slow machine under the sanitizers; a passing wait ends far sooner.
constexpr auto kWaitLimit = std::chrono::seconds(15);
// Bounds one poll in Pump. The harness keeps the slave side open, so the child's end raises no
// hangup on the master; a wait notices it because this timeout lets the loop come round again.
constexpr int kPollMs = 20;

// ANSI colour numbers back to DOS ones: bits 0 and 2 swapped.
constexpr int kDosOfAnsi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

// These names are matched whole, which is why TERMINFO needs an entry beside TERM. The LC_ family
// is matched by prefix in Removed instead.
const std::vector<std::string> kRemovedVariables = {
    "TERM",  "TERMINFO", "TERMINFO_DIRS",  "LANG",    "LANGUAGE",   "ESCDELAY",
    "LINES", "COLUMNS",  "SSH_CONNECTION", "SSH_TTY", "SSH_CLIENT",
};

bool Removed(std::string_view entry) {
  const std::string_view name = entry.substr(0, entry.find('='));
  if (name.starts_with("LC_")) return true;
  for (const std::string& removed : kRemovedVariables) {
    if (name == removed) return true;
  }
  return false;
}

// Starts from the caller's filtered environment and applies the settings in order, so a later one
// replaces an earlier one. The test's own entries come last and win: TERM set to "dumb" there
// erases the TERM=xterm-256color pushed just before.
std::vector<std::string> ChildEnvironment(const TerminalOptions& options) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (!Removed(*entry)) entries.emplace_back(*entry);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> settings = {
      {"TERM", "xterm-256color"}, {"LC_ALL", "C.UTF-8"}};
  if (options.typed_at_a_shell) {
    // The shell reads nothing of the user's and writes no history.
    settings.insert(settings.end(), {{"PS1", std::string(kShellPrompt)},
                                     {"HISTFILE", ""},
                                     {"INPUTRC", "/dev/null"},
                                     {"PROMPT_COMMAND", std::nullopt},
                                     {"BASH_ENV", std::nullopt},
                                     {"ENV", std::nullopt}});
  }
  settings.insert(settings.end(), options.environment.begin(), options.environment.end());
  for (const auto& [name, value] : settings) {
    // The "=" is part of the prefix, so removing ENV leaves a variable such as ENVIRONMENT alone.
    // Erasing before adding also keeps a name from appearing twice.
    std::erase_if(entries, [&](const std::string& e) { return e.starts_with(name + "="); });
    if (value) entries.push_back(name + "=" + *value);
  }
  return entries;
}

// Encodes one code point, with the lead byte telling the length and each further byte carrying six
// bits. U+2550 takes the three-byte branch: 0xE0|2, 0x80|0x15 and 0x80|0x10 give E2 95 90.
std::string Utf8(std::uint32_t c) {
  std::string bytes;
  if (c < 0x80) {
    bytes += static_cast<char>(c);
  } else if (c < 0x800) {
    bytes += static_cast<char>(0xC0 | (c >> 6));
    bytes += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    bytes += static_cast<char>(0xE0 | (c >> 12));
    bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    bytes += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    bytes += static_cast<char>(0xF0 | (c >> 18));
    bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    bytes += static_cast<char>(0x80 | (c & 0x3F));
  }
  return bytes;
}

char DosDigit(const VTermColor& colour, bool text) {
  // The default flag is tested first because a default colour still carries a colour value, which
  // would otherwise be reported as if the program had chosen it.
  if (text ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) return '?';
  if (!VTERM_COLOR_IS_INDEXED(&colour) || colour.indexed.idx >= 16) return '?';
  // ANSI index 1 (red) maps to 4 and gives '4'; index 9 (bright red) maps to 12 and gives 'C'.
  return "0123456789ABCDEF"[kDosOfAnsi[colour.indexed.idx]];
}

// The master is non-blocking, so a full input queue shows up as EAGAIN and the write is tried
// again at once. A short write drops what was sent and goes on with the rest; another error fails
// the test without ending it.
void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      ADD_FAILURE() << "cannot write to the terminal: " << std::strerror(errno);
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// What the child sets up after the fork, made beforehand.
struct ChildSetUp {
  const TerminalOptions& options;
  int error_write;
  int error_read;
  std::string folder;
  // Both arrays point into strings held by Start's local vectors. The forked child has its own
  // copy of that memory, so the pointers stay valid until exec.
  char** argv;
  char** envp;
};

// In the child, with the terminal as its standard streams: the rest of the set-up, then the
// program.
[[noreturn]] void ExecProgram(const ChildSetUp& set_up) {
  const TerminalOptions& options = set_up.options;
  const int null = open("/dev/null", O_RDWR);
  if (options.input_from_null) dup2(null, STDIN_FILENO);
  if (options.output_to_null) dup2(null, STDOUT_FILENO);
  if (options.error_to_pipe) {
    // Once the pipe is duplicated onto standard error, both original descriptors are closed, so
    // the program does not inherit stray ends of it.
    dup2(set_up.error_write, STDERR_FILENO);
    close(set_up.error_read);
    close(set_up.error_write);
  }
  close(null);
  // Resource limits survive exec, so a program that crashes leaves no core file in the test's
  // directory.
  const rlimit no_core{0, 0};
  setrlimit(RLIMIT_CORE, &no_core);
  if (options.file_size_limit) {
    const rlimit file_size{*options.file_size_limit, *options.file_size_limit};
    setrlimit(RLIMIT_FSIZE, &file_size);
  }
  // The signal mask survives exec as well. Emptying it keeps a signal blocked in the test runner
  // from being blocked in the program.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  // A failed chdir ends with 126 and a failed exec with 127, which a test sees through ExitCode.
  // _exit is used because exit would run the test runner's exit handlers and flush its copied
  // stdio buffers a second time.
  if (chdir(set_up.folder.c_str()) != 0) _exit(126);
  execve(set_up.argv[0], set_up.argv, set_up.envp);
  _exit(127);
}

// The session leader above a shell's job: waits for it to end, then ends the same way, so
// that the test sees the program's own wait status.
[[noreturn]] void ExitAsChildDid(pid_t child) {
  int status = 0;
  // Without WUNTRACED this returns for the job's end and not for a stop, so the leader stays in
  // place while a stopped job waits to be continued.
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) _exit(126);
  }
  if (WIFEXITED(status)) _exit(WEXITSTATUS(status));
  const int signal_number = WTERMSIG(status);
  // The leader must die of the same signal, so the default action is restored and the signal
  // unblocked before it is raised. For SIGKILL these preparations change nothing and raise works
  // regardless.
  signal(signal_number, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal_number);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal_number);
  // Reached when the raised signal did not end the process, as with one whose default action is to
  // be ignored. The shell convention then applies: signal 9 would become 137.
  _exit(128 + signal_number);
}

// What /proc tells of a process, while it is there.
struct ProcessStat {
  char state;
  pid_t session;
};

// Returns nothing when the process has gone or the line cannot be parsed, so callers need no
// separate check that it exists.
std::optional<ProcessStat> StatOf(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(file, line)) return std::nullopt;
  // The command name is in parentheses and may hold blanks; the state, the parent, the
  // process group and the session follow it.
  const std::size_t name_end = line.rfind(')');
  if (name_end == std::string::npos) return std::nullopt;
  // Parsing begins after the last ')', because a command name may itself contain one: "7 (a) b) T
  // 1 7 5" yields state T, parent 1, group 7 and session 5.
  std::istringstream fields(line.substr(name_end + 1));
  ProcessStat stat{};
  pid_t parent = 0;
  pid_t group = 0;
  if (!(fields >> stat.state >> parent >> group >> stat.session)) return std::nullopt;
  return stat;
}

// The program's process in a session, or -1 while there is none.
pid_t ProgramInSession(pid_t session) {
  namespace fs = std::filesystem;
  std::error_code error;
  // The exe links in /proc hold resolved paths, so the binary's path is resolved too before the
  // two are compared.
  const fs::path binary = fs::canonical(TARNWICK_BINARY, error);
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    // Processes may vanish during the scan or belong to another user. With the error argument an
    // unreadable link gives an empty path instead of an exception.
    if (fs::read_symlink(entry.path() / "exe", error) != binary) continue;
    const pid_t pid = std::stoi(name);
    const std::optional<ProcessStat> stat = StatOf(pid);
    // The session test tells this terminal's program from a copy of the same binary started by
    // another test.
    if (stat && stat->session == session) return pid;
  }
  return -1;
}

}  // namespace

// libvterm's view of the terminal's state, kept for the tests to ask.
struct VTermCallbacks {
  // libvterm calls this from inside its own functions, such as vterm_input_write in Pump, with the
  // session that Start registered as user.
  static int SetTermProp(VTermProp prop, VTermValue* value, void* user) {
    auto* session = static_cast<TerminalSession*>(user);
    if (prop == VTERM_PROP_ALTSCREEN) session->alternate_screen_ = value->boolean != 0;
    if (prop == VTERM_PROP_CURSORVISIBLE) session->cursor_visible_ = value->boolean != 0;
    // Counted per callback rather than per escape sequence, so one sequence that sets both the
    // title and the icon name can count twice.
    if (prop == VTERM_PROP_TITLE || prop == VTERM_PROP_ICONNAME) ++session->titles_set_;
    // A zero would tell libvterm that the property was refused, and it would not keep the new
    // value. Properties the harness does not record are therefore accepted too.
    return 1;
  }
  static int Bell(void* user) {
    ++static_cast<TerminalSession*>(user)->bells_;
    return 1;
  }
  static const VTermScreenCallbacks kCallbacks;
};

// Screen changes are not pushed to the session. The queries fetch cells when asked, so the damage,
// movement and scrollback hooks stay empty.
const VTermScreenCallbacks VTermCallbacks::kCallbacks = {
    .damage = nullptr,
    .moverect = nullptr,
    .movecursor = nullptr,
    .settermprop = VTermCallbacks::SetTermProp,
    .bell = VTermCallbacks::Bell,
    .resize = nullptr,
    .sb_pushline = nullptr,
    .sb_popline = nullptr,
};

TerminalSession::TerminalSession() = default;

TerminalSession::~TerminalSession() {
  // The program below the child, unless it has gone: while the child is not waited for, no
  // other process can be in the session it leads.
  if (program_pid_ > 0 && program_pid_ != pid_ && !exited_) {
    const std::optional<ProcessStat> stat = StatOf(program_pid_);
    if (stat && stat->session == pid_) kill(program_pid_, SIGKILL);
  }
  // SIGKILL also ends a stopped child, so the blocking wait returns, and it leaves no zombie
  // behind for the test runner.
  if (pid_ > 0 && !exited_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  for (int fd : {master_, slave_, error_pipe_}) {
    if (fd >= 0) close(fd);
  }
  if (vterm_ != nullptr) vterm_free(vterm_);
}

void TerminalSession::Start(const std::filesystem::path& directory,
                            const TerminalOptions& options) {
  vterm_ = vterm_new(options.rows, options.columns);
  vterm_set_utf8(vterm_, 1);
  screen_ = vterm_obtain_screen(vterm_);
  vterm_screen_set_callbacks(screen_, &VTermCallbacks::kCallbacks, this);
  // Without this libvterm refuses the switch to the alternate screen, and alternate_screen_ would
  // stay false.
  vterm_screen_enable_altscreen(screen_, 1);
  // libvterm needs a reset before its screen is used. The callbacks are already in place, so
  // property values it sets here reach the session.
  vterm_screen_reset(screen_, 1);

  // openpty and fork rather than forkpty, so that the terminal's side stays open here:
  // its modes can be read before the program starts and after it has gone.
  winsize size{};
  size.ws_row = static_cast<unsigned short>(options.rows);
  size.ws_col = static_cast<unsigned short>(options.columns);
  ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &size), 0) << std::strerror(errno);
  // Taken before the fork, so that nothing the program does can have altered the modes that later
  // comparisons start from.
  ASSERT_EQ(tcgetattr(slave_, &modes_at_start_), 0);
  // Pump reads until nothing is left; on a blocking descriptor its last read would hang.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  int error_pipe[2] = {-1, -1};
  if (options.error_to_pipe) {
    ASSERT_EQ(pipe(error_pipe), 0);
  }

  // Everything the child needs is made before the fork.
  std::vector<std::string> command = options.run_through;
  command.push_back(TARNWICK_BINARY);
  command.insert(command.end(), options.arguments.begin(), options.arguments.end());
  // This replaces the whole command built above, so run_through and arguments have no effect when
  // a shell is asked for.
  if (options.typed_at_a_shell) command = {"/bin/bash", "--norc", "--noprofile", "-i"};
  std::vector<char*> argv;
  // The pointers refer to the strings inside command, which must not be changed from here on:
  // growing the vector could move them.
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  const std::vector<std::string> environment = ChildEnvironment(options);
  std::vector<char*> envp;
  for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
  envp.push_back(nullptr);
  const ChildSetUp set_up{options,     error_pipe[1], error_pipe[0], directory.string(),
                          argv.data(), envp.data()};
  int pid_pipe[2] = {-1, -1};
  ASSERT_EQ(pipe2(pid_pipe, O_CLOEXEC), 0);  // at exec, the program holds neither end

  pid_ = fork();
  ASSERT_GE(pid_, 0) << std::strerror(errno);
  if (pid_ == 0) {
    close(master_);
    close(pid_pipe[0]);
    // Makes the child a session leader with the slave as its controlling terminal and as its three
    // standard streams. ExecProgram's redirections therefore have to come afterwards.
    if (login_tty(slave_) != 0) _exit(126);
    if (!options.as_shell_job) ExecProgram(set_up);
    const pid_t program = fork();
    if (program == 0) {
      // Both the job and its parent make this call, so the process group exists whichever of them
      // runs first.
      setpgid(0, 0);
      // A process outside the foreground may take it only with SIGTTOU held off.
      signal(SIGTTOU, SIG_IGN);
      tcsetpgrp(STDIN_FILENO, getpid());
      // An ignored signal stays ignored across exec, so the default has to be put back before the
      // program starts.
      signal(SIGTTOU, SIG_DFL);
      ExecProgram(set_up);
    }
    setpgid(program, program);
    [[maybe_unused]] const ssize_t sent = write(pid_pipe[1], &program, sizeof program);
    close(pid_pipe[1]);
    ExitAsChildDid(program);
  }
  // The parent's copy of the write end must go before the read below; otherwise, with no job to
  // report, that read would never see the end of the pipe.
  close(pid_pipe[1]);
  program_pid_ = pid_;
  pid_t program = -1;
  // Blocks until the leader sends the job's pid or the pipe ends. Without a job nothing is
  // written, exec closes the last write end, read returns 0 and program_pid_ keeps the child's own
  // pid.
  if (read(pid_pipe[0], &program, sizeof program) == sizeof program) program_pid_ = program;
  close(pid_pipe[0]);
  if (options.error_to_pipe) {
    close(error_pipe[1]);
    error_pipe_ = error_pipe[0];
    fcntl(error_pipe_, F_SETFL, fcntl(error_pipe_, F_GETFL) | O_NONBLOCK);
  }
  if (options.typed_at_a_shell) {
    ASSERT_TRUE(WaitForShellPrompt());
    Type(*options.typed_at_a_shell + "\r");
    ASSERT_TRUE(WaitUntil("the program to start below the shell", [&] {
      // Assigned anew on each round. It is -1 until the shell has started the program, and Signal
      // sends nothing for such a value.
      program_pid_ = ProgramInSession(pid_);
      return program_pid_ > 0;
    }));
  }
}

// One round of exchange with the child. It waits up to timeout_ms for the first data, then takes
// in whatever is ready without blocking.
void TerminalSession::Pump(int timeout_ms) {
  pollfd fds[2] = {{master_, POLLIN, 0}, {error_pipe_, POLLIN, 0}};
  // The result is not needed: after a timeout or an interruption, the non-blocking reads below
  // simply find nothing. The pipe's entry is left out of the count when there is no pipe.
  poll(fds, error_pipe_ >= 0 ? 2 : 1, timeout_ms);
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) break;
    output_.append(buffer, static_cast<std::size_t>(n));
    // The same bytes are kept raw for Output and interpreted for the screen. A sequence split
    // between two reads is no problem, as libvterm keeps its parser state.
    vterm_input_write(vterm_, buffer, static_cast<std::size_t>(n));
  }
  // Answers the terminal gives to the program's questions, if it asks any.
  const std::size_t answer = vterm_output_read(vterm_, buffer, sizeof buffer);
  if (answer > 0) WriteAll(master_, std::string_view(buffer, answer));
  if (error_pipe_ >= 0) {
    for (;;) {
      const ssize_t n = read(error_pipe_, buffer, sizeof buffer);
      if (n <= 0) break;
      error_output_.append(buffer, static_cast<std::size_t>(n));
    }
  }
  // WNOHANG returns 0 while the child runs. Once it has been reaped its pid may be given to
  // another process, so exited_ also prevents a second wait.
  if (pid_ > 0 && !exited_ && waitpid(pid_, &wait_status_, WNOHANG) == pid_) exited_ = true;
}

// Asks the slave side how many typed bytes the program has yet to read. A failure gives -1, which
// the waits do not mistake for an empty queue.
long TerminalSession::UnreadInput() const {
  int waiting = 0;
  if (ioctl(slave_, FIONREAD, &waiting) != 0) return -1;
  return waiting;
}

void TerminalSession::Type(std::string_view bytes) {
  KeepEscApart();
  WriteAll(master_, bytes);
}

void TerminalSession::PressEsc() {
  KeepEscApart();
  // Takes in output that is already waiting, so that a late redraw is not later mistaken for the
  // reaction to Esc.
  Pump(0);
  screen_before_esc_ = Dump();
  Type("\x1b");
  // Set after Type, since Type begins with KeepEscApart and would otherwise wait for the effect of
  // an Esc it has not sent yet.
  esc_pending_ = true;
}

// Once the screen shows what the Esc led to, the program has taken it as a lone Esc, and
// what comes next cannot join it into an escape sequence.
void TerminalSession::KeepEscApart() {
  if (!esc_pending_) return;
  esc_pending_ = false;
  // A failure is recorded but the next bytes are still sent. The Esc must change something Dump
  // shows, be it text, colours or cursor; if it changes nothing and the program runs on, this
  // waits the full limit and fails.
  EXPECT_TRUE(WaitUntil("the screen to show that the Esc was taken", [&] {
    return exited_ || (UnreadInput() == 0 && Dump() != screen_before_esc_);
  }));
}

void TerminalSession::Pause(int milliseconds) {
  // Pump returns early when output arrives, so the time is measured by the clock and not by
  // counting rounds.
  const auto until = Clock::now() + std::chrono::milliseconds(milliseconds);
  while (Clock::now() < until) Pump(kPollMs);
}

void TerminalSession::Resize(int columns, int rows) {
  // The emulator takes rows first, and it is resized before the kernel is told, so that the
  // program's redraw meets a screen of the new size.
  vterm_set_size(vterm_, rows, columns);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  // The kernel tells the program with SIGWINCH.
  ioctl(master_, TIOCSWINSZ, &size);
}

void TerminalSession::Signal(int signal_number) {
  // With no program of its own, kill(-1) would reach every process of the user.
  if (program_pid_ > 0 && !exited_) kill(program_pid_, signal_number);
}

bool TerminalSession::Stopped() const {
  // Read from /proc because a job's program is not a direct child of the harness, so waitpid could
  // not report its stop.
  const std::optional<ProcessStat> stat = StatOf(program_pid_);
  return stat && stat->state == 'T';
}

::testing::AssertionResult TerminalSession::WaitForStop() {
  return WaitUntil("the program to stop", [&] { return Stopped(); });
}

::testing::AssertionResult TerminalSession::WaitForShellPrompt() {
  std::string prompt(kShellPrompt);
  const std::size_t columns = prompt.size();
  // Row drops trailing blanks, so the prompt must lose its own to match. Its 7 characters leave 6
  // to compare, and the cursor at column 8 shows that the final blank was printed and nothing
  // typed after it.
  prompt.erase(prompt.find_last_not_of(' ') + 1);
  return WaitUntil("the shell's prompt", [&] {
    return !alternate_screen_ && Row(CursorRow()) == prompt &&
           CursorColumn() == static_cast<int>(columns) + 1;
  });
}

::testing::AssertionResult TerminalSession::WaitUntil(std::string_view what,
                                                      const std::function<bool()>& done) {
  const auto deadline = Clock::now() + kWaitLimit;
  for (;;) {
    // Pumping comes before the test, so the condition sees fresh state and is tried at least once.
    // It is also tried before the deadline is checked, so success in the last round still counts.
    Pump(kPollMs);
    if (done()) return ::testing::AssertionSuccess();
    if (Clock::now() > deadline) {
      return ::testing::AssertionFailure()
             << "timed out waiting for " << what << "; the last screen seen:\n"
             << Dump();
    }
  }
}

::testing::AssertionResult TerminalSession::WaitForText(int column, int row,
                                                        std::string_view text) {
  std::ostringstream what;
  what << '"' << text << "\" at column " << column << ", row " << row;
  // A cell holds one character, whatever its UTF-8 length.
  int cells = 0;
  // Bytes of the form 10xxxxxx continue a character and are skipped: E2 95 91 78 is a line-drawing
  // character and an x, which makes 2 cells.
  for (unsigned char c : text) cells += (c & 0xC0) != 0x80;
  return WaitUntil(what.str(), [&] { return TextAt(column, row, cells) == text; });
}

::testing::AssertionResult TerminalSession::WaitForRow(int row, std::string_view text) {
  std::ostringstream what;
  what << "row " << row << " to read \"" << text << '"';
  return WaitUntil(what.str(), [&] { return Row(row) == text; });
}

::testing::AssertionResult TerminalSession::WaitForCursor(int column, int row) {
  std::ostringstream what;
  what << "the cursor at column " << column << ", row " << row;
  return WaitUntil(what.str(), [&] { return CursorColumn() == column && CursorRow() == row; });
}

::testing::AssertionResult TerminalSession::WaitForInputTaken() {
  // The program's end also ends the wait, since bytes left unread then would stay so. Input having
  // been read does not mean the screen has been updated; that needs a wait of its own.
  return WaitUntil("the program to read what was typed",
                   [&] { return exited_ || UnreadInput() == 0; });
}

::testing::AssertionResult TerminalSession::WaitForExit() {
  return WaitUntil("the program to end", [&] { return exited_; });
}

std::string TerminalSession::TextAt(int column, int row, int length) const {
  std::string text;
  int screen_rows = 0;
  int screen_columns = 0;
  vterm_get_size(vterm_, &screen_rows, &screen_columns);
  // Columns count from 1 and libvterm's from 0. A range that runs past the right edge is cut
  // short, so the result may hold fewer cells than length.
  for (int c = column; c < column + length && c <= screen_columns; ++c) {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, c - 1}, &cell);
    if (cell.chars[0] == static_cast<std::uint32_t>(-1)) continue;  // right half of a wide one
    // A cell never written holds 0 and reads as a blank. The first code point stands for the cell;
    // combining marks stored after it are left out.
    text += cell.chars[0] == 0 ? std::string(" ") : Utf8(cell.chars[0]);
  }
  return text;
}

std::string TerminalSession::Row(int row) const {
  int screen_rows = 0;
  int screen_columns = 0;
  vterm_get_size(vterm_, &screen_rows, &screen_columns);
  std::string text = TextAt(1, row, screen_columns);
  // In a blank row find_last_not_of returns npos, and adding 1 wraps it to 0, so the whole text is
  // erased and the row reads as "".
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string TerminalSession::TextColoursAt(int column, int row, int length) const {
  std::string colours;
  for (int c = column; c < column + length; ++c) {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, c - 1}, &cell);
    const bool blank = cell.chars[0] == 0 || cell.chars[0] == ' ';
    colours += blank ? ' ' : DosDigit(cell.fg, true);
  }
  return colours;
}

std::string TerminalSession::BackgroundsAt(int column, int row, int length) const {
  std::string colours;
  for (int c = column; c < column + length; ++c) {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, c - 1}, &cell);
    // This is the background stored for the cell; the reverse attribute is not applied to it.
    colours += DosDigit(cell.bg, false);
  }
  return colours;
}

bool TerminalSession::Bold(int column, int row) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
  return cell.attrs.bold != 0;
}

int TerminalSession::CursorColumn() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  return position.col + 1;
}

int TerminalSession::CursorRow() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  return position.row + 1;
}

std::string TerminalSession::Dump() const {
  if (vterm_ == nullptr) return "(no screen: the program was not started)\n";
  int rows = 0;
  int columns = 0;
  vterm_get_size(vterm_, &rows, &columns);
  std::ostringstream dump;
  dump << "(each row's text, its text colours (fg) and backgrounds (bg) where they change)\n";
  std::string previous_backgrounds;
  for (int row = 1; row <= rows; ++row) {
    dump << std::setw(2) << row << " |" << TextAt(1, row, columns) << "|\n";
    const std::string colours = TextColoursAt(1, row, columns);
    if (colours.find_first_not_of(' ') != std::string::npos) dump << "fg |" << colours << "|\n";
    const std::string backgrounds = BackgroundsAt(1, row, columns);
    if (backgrounds != previous_backgrounds) dump << "bg |" << backgrounds << "|\n";
    previous_backgrounds = backgrounds;
  }
  dump << "cursor at column " << CursorColumn() << ", row " << CursorRow()
       << (alternate_screen_ ? ", alternate screen" : ", normal screen");
  if (exited_) dump << "; the program ended with wait status " << wait_status_;
  if (!error_output_.empty()) dump << "; standard error: " << error_output_;
  return dump.str();
}

int TerminalSession::ExitCode() const {
  // Until the end has been seen wait_status_ is 0, which reads as a normal exit with code 0, so
  // check Exited first.
  return WIFEXITED(wait_status_) ? WEXITSTATUS(wait_status_) : -1;
}

termios TerminalSession::ModesNow() const {
  termios modes{};
  tcgetattr(slave_, &modes);
  return modes;
}

::testing::AssertionResult SameModes(const termios& expected, const termios& actual) {
  const std::pair<const char*, std::pair<tcflag_t, tcflag_t>> flags[] = {
      {"c_iflag", {expected.c_iflag, actual.c_iflag}},
      {"c_oflag", {expected.c_oflag, actual.c_oflag}},
      {"c_cflag", {expected.c_cflag, actual.c_cflag}},
      {"c_lflag", {expected.c_lflag, actual.c_lflag}},
  };
  for (const auto& [name, values] : flags) {
    if (values.first != values.second) {
      // std::oct stays in force for the second value too; a flag word of 8 is shown as 010.
      return ::testing::AssertionFailure()
             << name << " was 0" << std::oct << values.first << " and is 0" << values.second;
    }
  }
  for (int i = 0; i < NCCS; ++i) {
    if (expected.c_cc[i] != actual.c_cc[i]) {
      return ::testing::AssertionFailure() << "c_cc[" << i << "] was " << int{expected.c_cc[i]}
                                           << " and is " << int{actual.c_cc[i]};
    }
  }
  if (cfgetispeed(&expected) != cfgetispeed(&actual) ||
      cfgetospeed(&expected) != cfgetospeed(&actual)) {
    return ::testing::AssertionFailure() << "the line speed changed";
  }
  return ::testing::AssertionSuccess();
}

namespace {

// The bytes around offset, escaped, for a failure message.
std::string Around(std::string_view bytes, std::size_t offset) {
  // Offsets are unsigned, so one below 16 is clamped to 0 instead of wrapping. Offset 40 shows
  // bytes 24 to 55.
  const std::size_t start = offset < 16 ? 0 : offset - 16;
  std::ostringstream shown;
  for (std::size_t i = start; i < bytes.size() && i < offset + 16; ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    // The backslash is escaped as well, so a literal \x1b in the output cannot be confused with an
    // escaped byte.
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      shown << static_cast<char>(c);
    } else {
      shown << "\\x" << std::hex << std::setw(2) << std::setfill('0') << int{c} << std::dec;
    }
  }
  return shown.str();
}

// The length of the UTF-8 sequence that lead begins, 0 for a byte that cannot begin one.
int Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

}  // namespace

::testing::AssertionResult SafeForTheTerminal(std::string_view output, bool ascii_only) {
  constexpr std::string_view kStringIntroducers = "]P_^X";  // OSC, DCS, APC, PM, SOS
  for (std::size_t i = 0; i < output.size();) {
    const auto lead = static_cast<unsigned char>(output[i]);
    // The byte after ESC decides: ESC ] is refused, while ESC [, which begins colour and cursor
    // sequences, passes.
    if (lead == 0x1B && i + 1 < output.size() &&
        kStringIntroducers.find(output[i + 1]) != std::string_view::npos) {
      return ::testing::AssertionFailure()
             << "a string introducer at byte " << i << ": " << Around(output, i);
    }
    if (ascii_only && lead >= 0x80) {
      return ::testing::AssertionFailure()
             << "byte " << int{lead} << " at " << i << ": " << Around(output, i);
    }
    const int length = Utf8Length(lead);
    // A lone continuation byte has length 0 and fails here, which covers raw C1 controls such as
    // 0x9B. So does a sequence cut off by the end of the output.
    if (length == 0 || i + length > output.size()) {
      return ::testing::AssertionFailure()
             << "a byte that is no UTF-8 at " << i << ": " << Around(output, i);
    }
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F and 0x07 for lengths 2, 3 and
    // 4. A single byte is taken whole, as 0x7F >> 1 would lose a bit.
    std::uint32_t code_point = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(output[i + k]);
      if ((next & 0xC0) != 0x80) {
        return ::testing::AssertionFailure()
               << "a broken UTF-8 sequence at " << i << ": " << Around(output, i);
      }
      code_point = code_point << 6 | (next & 0x3F);
    }
    // Catches C1 controls in their UTF-8 form: C2 9B decodes to 2 << 6 | 0x1B, which is 0x9B.
    if (code_point >= 0x80 && code_point <= 0x9F) {
      return ::testing::AssertionFailure()
             << "C1 control " << code_point << " at " << i << ": " << Around(output, i);
    }
    i += static_cast<std::size_t>(length);
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult MakeDemoGame(const std::filesystem::path& directory) {
  const std::string maker = TARNWICK_DEMO_MAKER;
  const std::string folder = directory.string();
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    // Standard output is discarded, while standard error still reaches the test's own log.
    dup2(null, STDOUT_FILENO);
    execl(maker.c_str(), maker.c_str(), folder.c_str(), static_cast<char*>(nullptr));
    // Reached when the tool could not be started; the parent then reports this 127 as a failure
    // like any other nonzero end.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "make_demo_game failed with wait status " << status;
}

}  // namespace tarnwick::testing
