/*
 * Opens a pseudo-terminal, starts programs on one side and types and reads on the other. The
 * controller is non-blocking, so reads return at once: ReadBytes spins on that, Drain stops on it,
 * and ReadUntilQuiet polls before each read. What is read is only counted, since each read
 * overwrites the buffer from its start.
 */
#include "pseudo_terminal.h"

#include <cerrno>
#include <fstream>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace tarnwick::bench {
namespace {

constexpr auto kLongestWait = std::chrono::seconds(1);

}  // namespace

PseudoTerminal::PseudoTerminal() : buffer_(1 << 16) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  if (openpty(&controller_, &terminal_, nullptr, nullptr, &size) != 0) {
    throw std::runtime_error("no pseudo-terminal");
  }
  fcntl(controller_, F_SETFL, fcntl(controller_, F_GETFL) | O_NONBLOCK);
  // Closed on exec, so a started program does not hold the controller open itself.
  fcntl(controller_, F_SETFD, FD_CLOEXEC);
}

PseudoTerminal::~PseudoTerminal() {
  close(terminal_);
  close(controller_);
}

pid_t PseudoTerminal::Start(const std::vector<std::string>& command, const std::string& folder,
                            const std::vector<std::string>& environment) {
  // Both lists borrow the strings' storage and end in a null pointer, as execve requires.
  std::vector<char*> arguments;
  for (const std::string& argument : command)
    arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  std::vector<char*> variables;
  for (const std::string& variable : environment)
    variables.push_back(const_cast<char*>(variable.c_str()));
  variables.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("cannot start " + command[0]);
  if (pid == 0) {
    // Only a session leader without a terminal can take one as its controlling terminal, so setsid
    // comes first.
    setsid();
    ioctl(terminal_, TIOCSCTTY, 0);
    dup2(terminal_, STDIN_FILENO);
    dup2(terminal_, STDOUT_FILENO);
    dup2(terminal_, STDERR_FILENO);
    if (chdir(folder.c_str()) != 0) _exit(126);
    execve(arguments[0], arguments.data(), variables.data());
    // Reached only when execve fails; _exit skips the parent's exit handlers and buffered output.
    _exit(127);
  }
  return pid;
}

void PseudoTerminal::Type(std::string_view bytes) const {
  while (!bytes.empty()) {
    const ssize_t count = write(controller_, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) throw std::runtime_error("cannot type on the pseudo-terminal");
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
}

bool PseudoTerminal::ReadBytes(std::size_t count) {
  const Clock::time_point deadline = Clock::now() + kLongestWait;
  std::size_t got = 0;
  while (got < count) {
    // Asks for no more than is missing, so later output stays for the next read.
    const ssize_t read_now = read(controller_, buffer_.data(), count - got);
    if (read_now > 0) {
      got += static_cast<std::size_t>(read_now);
    } else if (Clock::now() > deadline) {
      return false;
    }
  }
  return true;
}

bool PseudoTerminal::ReadFirstByte() {
  return ReadBytes(1);
}

std::size_t PseudoTerminal::ReadUntilQuiet(int quiet_ms) {
  std::size_t total = 0;
  pollfd readable{controller_, POLLIN, 0};
  // Each arrival starts the quiet time afresh; a timeout or a poll error ends the loop.
  while (poll(&readable, 1, quiet_ms) > 0) {
    const ssize_t count = read(controller_, buffer_.data(), buffer_.size());
    if (count <= 0) break;
    total += static_cast<std::size_t>(count);
  }
  return total;
}

void PseudoTerminal::Drain() {
  while (read(controller_, buffer_.data(), buffer_.size()) > 0) {
  }
}

void PseudoTerminal::WaitUntilTyped() const {
  pollfd readable{terminal_, POLLIN, 0};
  while (poll(&readable, 1, -1) < 0 && errno == EINTR) {
  }
}

long StatusKilobytes(pid_t pid, std::string_view name) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // The colon keeps a name from matching a longer one; stol skips the blanks and stops before
    // kB.
    if (line.compare(0, name.size(), name) == 0 && line.size() > name.size() &&
        line[name.size()] == ':') {
      return std::stol(line.substr(name.size() + 1));
    }
  }
  return -1;
}

}  // namespace tarnwick::bench
