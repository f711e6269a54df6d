#include "console/terminal_guard.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

#include <poll.h>
#include <sys/select.h>
#include <unistd.h>

#include "files/polite_signals.h"

namespace tarnwick {
namespace {

// The other signals that end the program unless caught (SIGKILL cannot be), SIGXFSZ aside,
// which is ignored. SIGQUIT dies with a core dump like a crash, and is handled like one.
constexpr std::array kDeadlySignals = {
    SIGSEGV, SIGBUS,    SIGFPE,  SIGABRT, SIGQUIT, SIGILL,    SIGTRAP, SIGSYS,
    SIGXCPU, SIGUSR1,   SIGUSR2, SIGALRM, SIGPIPE, SIGVTALRM, SIGPROF,
#if defined(__linux__)
    SIGPOLL, SIGSTKFLT, SIGPWR,
#endif
#if defined(SIGEMT)
    SIGEMT,
#endif
};

// What the handlers need, set up before they can run.
int guarded_fd = -1;
termios saved_modes;
char reset_sequence[TerminalGuard::kLongestResetSequence];
volatile std::sig_atomic_t reset_length = 0;
volatile std::sig_atomic_t pending_stop = 0;
volatile std::sig_atomic_t suspend_requested = 0;
// The actions found, by signal number, put back on release.
std::array<struct sigaction, NSIG> actions_before;

// With the real-time signals, whose numbers are known only when the program runs.
std::vector<int> DeadlySignals() {
  std::vector<int> signals(kDeadlySignals.begin(), kDeadlySignals.end());
#if defined(SIGRTMIN)
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) {
    signals.push_back(signal_number);
  }
#endif
  return signals;
}

void OnPoliteSignal(int signal_number) {
  pending_stop = signal_number;
}

void OnSuspendRequest(int) {
  suspend_requested = 1;
}

struct sigaction SuspendAction() {
  struct sigaction action {};
  action.sa_handler = OnSuspendRequest;
  sigemptyset(&action.sa_mask);
  return action;
}

// Only async-signal-safe calls from here on.
void OnDeadlySignal(int signal_number) {
  if (reset_length > 0) {
    [[maybe_unused]] const ssize_t written =
        write(guarded_fd, reset_sequence, static_cast<std::size_t>(reset_length));
  }
  tcsetattr(guarded_fd, TCSANOW, &saved_modes);
  // SA_RESETHAND put the default action back, and SA_NODEFER lets it act at once.
  raise(signal_number);
}

void Install(int signal_number, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;  // no SA_RESTART: a signal must end the wait for a key
  sigaction(signal_number, &action, &actions_before[signal_number]);
}

void PutBack(int signal_number) {
  sigaction(signal_number, &actions_before[signal_number], nullptr);
}

}  // namespace

TerminalGuard::TerminalGuard(int input_fd, int output_fd)
    : input_fd_(input_fd), output_fd_(output_fd) {
  guarded_fd = output_fd;
  tcgetattr(output_fd, &saved_modes);
  reset_length = 0;
  pending_stop = 0;
  suspend_requested = 0;
  for (int signal_number : DeadlySignals()) {
    Install(signal_number, OnDeadlySignal, SA_RESETHAND | SA_NODEFER);
  }
  for (int signal_number : kPoliteSignals) Install(signal_number, OnPoliteSignal, 0);
  // Curses, finding SIGTSTP handled, leaves it alone. Its own handler would stop this process
  // only, and while it draws it ignores SIGTSTP, which loses one sent meanwhile.
  sigaction(SIGTSTP, nullptr, &actions_before[SIGTSTP]);
  may_stop_ = actions_before[SIGTSTP].sa_handler != SIG_IGN;
  if (may_stop_) {
    const struct sigaction suspend = SuspendAction();
    sigaction(SIGTSTP, &suspend, nullptr);
  }
  // A write beyond the file-size limit then fails with EFBIG and is reported as a short write.
  Install(SIGXFSZ, SIG_IGN, 0);
  // A resize is held back too, so that it cannot come between curses' look for one and
  // the wait, and leave the old screen up until the next key.
  sigset_t held_back;
  sigemptyset(&held_back);
  for (int signal_number : kPoliteSignals) sigaddset(&held_back, signal_number);
  sigaddset(&held_back, SIGWINCH);
  sigaddset(&held_back, SIGTSTP);
  sigprocmask(SIG_BLOCK, &held_back, &mask_before_);
}

void TerminalGuard::SetResetSequence(std::string_view bytes) {
  reset_length = 0;  // a crash meanwhile writes nothing rather than half a sequence
  const std::size_t length = std::min(bytes.size(), sizeof reset_sequence);
  std::memcpy(reset_sequence, bytes.data(), length);
  reset_length = static_cast<std::sig_atomic_t>(length);
}

bool TerminalGuard::WaitForInput(int timeout_ms) const {
  // The polite signals are let through only inside pselect, so one cannot slip in between
  // the look at the flag and the wait.
  sigset_t while_waiting = mask_before_;
  for (int signal_number : kPoliteSignals) sigdelset(&while_waiting, signal_number);
  sigdelset(&while_waiting, SIGWINCH);
  sigdelset(&while_waiting, SIGTSTP);
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(input_fd_, &readable);
  const timespec timeout{timeout_ms / 1000, (timeout_ms % 1000) * 1'000'000L};
  const int ready = pselect(input_fd_ + 1, &readable, nullptr, nullptr,
                            timeout_ms == kForever ? nullptr : &timeout, &while_waiting);
  if (ready < 0) return errno == EINTR;  // look again
  pollfd input{input_fd_, POLLIN, 0};
  poll(&input, 1, 0);
  return (input.revents & (POLLHUP | POLLERR | POLLNVAL)) == 0;
}

int TerminalGuard::PendingStop() {
  return pending_stop;
}

bool TerminalGuard::TakeSuspendRequest() {
  const bool requested = suspend_requested != 0;
  suspend_requested = 0;
  return requested;
}

void TerminalGuard::Stop(bool whole_group) const {
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, nullptr);
  // Held back, the signal waits until it is let through, and then stops this process.
  kill(whole_group ? 0 : getpid(), SIGTSTP);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  sigprocmask(SIG_BLOCK, &only, nullptr);
  const struct sigaction suspend = SuspendAction();
  sigaction(SIGTSTP, &suspend, nullptr);
}

void TerminalGuard::Release() {
  if (!active_) return;
  active_ = false;
  tcsetattr(output_fd_, TCSADRAIN, &saved_modes);
  reset_length = 0;
  sigprocmask(SIG_SETMASK, &mask_before_, nullptr);
  PutBack(SIGXFSZ);
  PutBack(SIGTSTP);
  // Reverse iterators rather than a reversed view, which Debian's clang cannot build.
  for (auto signal = kPoliteSignals.rbegin(); signal != kPoliteSignals.rend(); ++signal) {
    PutBack(*signal);
  }
  const std::vector<int> deadly = DeadlySignals();
  for (auto signal = deadly.rbegin(); signal != deadly.rend(); ++signal) PutBack(*signal);
}

}  // namespace tarnwick
