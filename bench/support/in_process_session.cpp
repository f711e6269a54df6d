/*
 * Swaps the process's standard input and output for a pseudo-terminal, runs the program on a
 * thread, and undoes the swap after joining it. Typed keys go straight to the terminal; timed ones
 * are queued in TimedKeys, which the program thread empties. The swap and the environment are
 * process-wide, so sessions must not overlap.
 */
#include "in_process_session.h"

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "console/console.h"
#include "console/terminal_presenter.h"
#include "shell/program.h"

namespace tarnwick::bench {
namespace {

// Longer than the Esc delay, so each Esc is taken as the key alone.
constexpr int kQuietMs = 60;

void RunOnTerminal(TimedKeys* timed_keys) {
  try {
    TerminalPresenter presenter;
    console.keys = &presenter;
    if (timed_keys != nullptr) {
      timed_keys->Attach(presenter);
      console.keys = timed_keys;
    }
    // Caught here, so that a stop still reaches Restore while the presenter is alive.
    try {
      RunProgram();
    } catch (const StopSignal&) {
    }
    presenter.Restore();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "in-process session: %s\n", error.what());
  }
  // The presenter is gone by now and the pointer would dangle.
  console.keys = nullptr;
}

}  // namespace

InProcessSession::InProcessSession(Keys keys) {
  if (keys == Keys::kTimed) timed_keys_.emplace(terminal_);
  setenv("TERM", "screen-256color", 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  unsetenv("ESCDELAY");
  unsetenv("SSH_CONNECTION");
  unsetenv("SSH_TTY");
  // Text already buffered goes to the real output before the descriptor changes.
  std::fflush(stdout);
  saved_input_ = dup(STDIN_FILENO);
  saved_output_ = dup(STDOUT_FILENO);
  dup2(terminal_.Terminal(), STDIN_FILENO);
  dup2(terminal_.Terminal(), STDOUT_FILENO);
  program_ = std::thread([this] {
    RunOnTerminal(timed_keys_ ? &*timed_keys_ : nullptr);
    finished_ = true;
  });
  if (!timed_keys_) terminal_.ReadUntilQuiet(200);
}

InProcessSession::~InProcessSession() {
  // Esc at the record's code prompt, then at the main menu.
  if (timed_keys_) timed_keys_->TypeLast("\x1b\x1b");
  for (int level = 0; !timed_keys_ && level < 4 && !finished_; ++level) {
    terminal_.Type("\x1b");
    terminal_.ReadUntilQuiet(kQuietMs);
  }
  // Joined before the streams return, or the program could still write to the real output.
  program_.join();
  std::fflush(stdout);
  dup2(saved_input_, STDIN_FILENO);
  dup2(saved_output_, STDOUT_FILENO);
  close(saved_input_);
  close(saved_output_);
}

std::size_t InProcessSession::TypeEach(std::string_view keys) {
  std::size_t last = 0;
  for (char key : keys) {
    terminal_.Type(std::string_view(&key, 1));
    last = terminal_.ReadUntilQuiet(kQuietMs);
  }
  return last;
}

}  // namespace tarnwick::bench
