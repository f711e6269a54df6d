#include "run_support.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "apply_input.h"
#include "cli/command_line.h"
#include "fault_injection.h"
#include "files/game_files.h"
#include "run_counts.h"

namespace tarnwick::fuzz {

JournalSetting::JournalSetting(JournalState journal) {
  if (journal == JournalState::kOff) setenv("TARNWICK_JOURNAL", "off", 1);
}

JournalSetting::~JournalSetting() {
  unsetenv("TARNWICK_JOURNAL");
}

std::optional<RunError> ErrorReported(const std::string& report) {
  constexpr std::string_view kStart = "Runtime error ";
  constexpr std::string_view kAt = " at ";
  // The place starts after 14 + 3 + 4 = 21 characters. "Runtime error 053 at OPEN." has 26, so the
  // last line takes 26 - 21 - 1 = 4 from there and gives 53 and "OPEN".
  const std::size_t place = kStart.size() + 3 + kAt.size();
  // The size is tested before the compare, which would throw for a start past the end of a short
  // text.
  if (!report.starts_with(kStart) || report.size() <= place || !report.ends_with('.') ||
      report.compare(kStart.size() + 3, kAt.size(), kAt) != 0) {
    return std::nullopt;
  }
  const std::string digits = report.substr(kStart.size(), 3);
  if (digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return RunError{std::stoi(digits), report.substr(place, report.size() - place - 1)};
}

// These files are global and outlive a run cut short, so one left open would still be open for the
// next command. The report is discarded, not closed.
void CloseProgramFiles() {
  if (HostFile.IsOpen()) HostFile.Close();
  if (SpecFile.IsOpen()) SpecFile.Close();
  if (ReportFile.IsOpen()) ReportFile.Discard();
}

namespace {

// Points a standard descriptor elsewhere for the length of a command.
class Redirected {
 public:
  // The dup must come before the dup2, or the original descriptor would be lost; initializing
  // saved_ ahead of the constructor body keeps that order.
  Redirected(int fd, int target) : fd_(fd), saved_(dup(fd)) { dup2(target, fd); }
  ~Redirected() {
    dup2(saved_, fd_);
    close(saved_);
  }
  Redirected(const Redirected&) = delete;
  Redirected& operator=(const Redirected&) = delete;

 private:
  int fd_;
  int saved_;
};

// Reads from offset 0 with pread, because the descriptor the command wrote through shares its file
// offset with this one, and a plain read would start at the end of the text.
std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t count;
  for (off_t at = 0; (count = pread(fd, buffer, sizeof buffer, at)) > 0; at += count) {
    text.append(buffer, static_cast<std::size_t>(count));
  }
  return text;
}

// The working directory a command started in, gone back to however it ends.
class WorkingDirectoryKept {
 public:
  WorkingDirectoryKept() : fd_(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ < 0) Broken("the working directory cannot be opened");
  }
  ~WorkingDirectoryKept() {
    if (fchdir(fd_) != 0) Broken("the working directory cannot be entered again");
    close(fd_);
  }
  WorkingDirectoryKept(const WorkingDirectoryKept&) = delete;
  WorkingDirectoryKept& operator=(const WorkingDirectoryKept&) = delete;

 private:
  int fd_;
};

bool TakenBack(const std::vector<JournalChange>& changes, std::uint32_t number) {
  for (const JournalChange& change : changes) {
    if (change.undo_of == number) return true;
  }
  return false;
}

// Fields are half-open ranges: one at 10 with 2 bytes covers 10 and 11, so it meets one at 11 but
// not one at 12, as 12 < 12 fails.
bool ShareAByte(const JournalChange& one, const JournalChange& other) {
  for (const JournalField& field : one.fields) {
    for (const JournalField& next : other.fields) {
      if (field.file == next.file && field.position < next.position + next.new_bytes.size() &&
          next.position < field.position + field.new_bytes.size()) {
        return true;
      }
    }
  }
  return false;
}

// Whether the run took one of its own changes back while a later one it had not taken back
// wrote some of the same bytes. That undo finds those bytes as they were before it (the later
// change may have put them back) and writes nothing there; undoing the later change then gives
// back its own old bytes, which need not be those from before the run.
bool UndidOutOfTurn(const std::vector<JournalChange>& changes) {
  // With changes 5, 6 and 7, where 7 undoes 5, the list holds 5 and 6 when 7 is met; 6 stands
  // later, so a shared byte gives true. Had 7 undone 6, nothing later would stand and 6 would just
  // leave the list.
  std::vector<const JournalChange*> open;  // not yet taken back, in order
  for (const JournalChange& change : changes) {
    if (!change.undo_of) {
      open.push_back(&change);
      continue;
    }
    const auto undone = std::find_if(open.begin(), open.end(), [&](const JournalChange* c) {
      return c->number == *change.undo_of;
    });
    if (undone == open.end()) continue;
    for (auto later = undone + 1; later != open.end(); ++later) {
      if (ShareAByte(**undone, **later)) return true;
    }
    open.erase(undone);
  }
  return false;
}

// Whether every field of the change holds its old or its new bytes, as undo requires.
bool Undoable(const JournalChange& change, const Snapshot& files) {
  for (const JournalField& field : change.fields) {
    const auto file = files.find(field.file);
    if (file == files.end()) return false;
    const auto at = file->second.bytes.begin() + field.position;
    const bool holds_new = std::equal(field.new_bytes.begin(), field.new_bytes.end(), at);
    const bool holds_old = std::equal(field.old_bytes.begin(), field.old_bytes.end(), at);
    if (!holds_new && !holds_old) return false;
  }
  return true;
}

// The specification files a second game lacks; none where there is none.
std::set<std::string> SpecificationsLackingBeside(const Scene& scene) {
  const std::string folder = std::string(kSecondGame) + "/";
  const auto in_second_game = [&](std::string_view name) {
    return std::ranges::any_of(scene.entries, [&](const SceneEntry& entry) {
      return entry.name.starts_with(folder) &&
             SameIgnoringCase(std::string_view(entry.name).substr(folder.size()), name);
    });
  };
  std::set<std::string> lacking;
  if (std::ranges::none_of(scene.entries, [](const SceneEntry& entry) {
        return entry.directory && entry.name == kSecondGame;
      })) {
    return lacking;
  }
  for (const FileLayout& layout : kGameFiles) {
    if (IsSpecification(layout.file) && !in_second_game(layout.name)) {
      lacking.insert(std::string(layout.name));
    }
  }
  return lacking;
}

}  // namespace

CommandResult RunCommand(const std::vector<std::string>& words, std::string_view input,
                         bool keep_output) {
  std::vector<std::string> arguments{"tarnwick"};
  arguments.insert(arguments.end(), words.begin(), words.end());
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  // Files of no name, so nothing appears in the game directory.
  const int in = memfd_create("tarnwick-fuzz-stdin", MFD_CLOEXEC);
  const int errors = memfd_create("tarnwick-fuzz-stderr", MFD_CLOEXEC);
  const int out = keep_output ? memfd_create("tarnwick-fuzz-stdout", MFD_CLOEXEC)
                              : open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (in < 0 || errors < 0 || out < 0) Broken("no descriptors left for a command's output");
  if (!input.empty() &&
      pwrite(in, input.data(), input.size(), 0) != static_cast<ssize_t>(input.size())) {
    Broken("a command's input could not be written");
  }
  CommandResult result{};
  {
    // A command stopped part way may leave the directory it went into (diff's second game).
    const WorkingDirectoryKept kept;
    const Redirected standard_in(STDIN_FILENO, in);
    const Redirected standard_out(STDOUT_FILENO, out);
    const Redirected err(STDERR_FILENO, errors);
    result.status = RunCommandLine(static_cast<int>(arguments.size()), argv.data());
    std::cout.flush();
    std::cerr.flush();
  }
  result.errors = ReadAll(errors);
  if (keep_output) result.output = ReadAll(out);
  close(in);
  close(errors);
  close(out);
  return result;
}

bool UndoRunChanges(const std::vector<JournalChange>& changes, const ScratchDir& dir) {
  for (const JournalChange& change : changes) {
    if (change.undo_of && *change.undo_of < changes.front().number) return false;
  }
  if (UndidOutOfTurn(changes)) return false;
  for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
    // Undo entries and the changes they took back are both passed over: of 5, 6 and 7 undoing 6,
    // only 5 is left to undo.
    if (change->undo_of || TakenBack(changes, change->number)) continue;
    if (!Undoable(*change, dir.Read())) return false;
    const CommandResult undo = RunCommand({"undo", std::to_string(change->number)});
    if (undo.status != 0) {
      Broken("undo " + std::to_string(change->number) + " gave " + std::to_string(undo.status) +
             ": " + undo.errors);
    }
  }
  return true;
}

RunError ReportedError(const CommandResult& result) {
  // The report may follow other text and ends at its newline; without one, substr clamps the count
  // and takes the rest.
  const std::size_t report = result.errors.find("Runtime error ");
  const std::optional<RunError> error =
      report == std::string::npos
          ? std::nullopt
          : ErrorReported(result.errors.substr(report, result.errors.find('\n', report) - report));
  if (!error) Broken("status 1 without a run-time error report: " + result.errors);
  return *error;
}

std::optional<RunError> RecoverFromKill(const ScratchDir& dir) {
  const Snapshot killed = dir.Read();
  const std::optional<std::string> journal = JournalText(killed);
  const std::optional<JournalContents> contents = ParsedJournal(journal.value_or(""));
  const JournalChange* last =
      contents && !contents->changes.empty() ? &contents->changes.back() : nullptr;
  const bool unfinished_undo =
      last != nullptr && last->undo_of && SomeFieldHoldsItsOldBytes(*last, killed);
  const CommandResult undo = RunCommand({"undo"});
  CloseProgramFiles();
  if (unfinished_undo) {
    if (undo.status != 0) Broken("the next undo did not finish an undo cut short: " + undo.errors);
    const Snapshot finished = dir.Read();
    if (JournalText(finished) != journal) Broken("finishing an undo cut short changed the journal");
    // Nothing changed the files between the kill and the undo that finished it.
    if (!AsCommitted(*last, finished)) Broken("an undo finished is not as its commit records");
  }
  if (undo.status != 1) return std::nullopt;
  return ReportedError(undo);
}

void FuzzOneInput(std::span<const std::uint8_t> input, RunScript run) {
  const Scene scene = DecodeScene(input);
  const ScratchDir dir(scene);
  const JournalSetting setting(scene.journal);
  std::string apply_input;
  if (scene.apply) {
    apply_input = ApplyText(*scene.apply);
    dir.Write(kApplyInput, apply_input);
  }
  const Snapshot before = dir.Read();
  const bool as_shown =
      scene.apply && scene.apply->form != ApplyInput::Form::kRaw && scene.apply->edits.size() < 4;
  RunFacts given;
  given.lacking_beside = SpecificationsLackingBeside(scene);
  RunContext context{dir, before, std::move(apply_input), as_shown, std::move(given)};
  ArmFault(scene.fault);
  run(scene.script, context);
  const bool killed = Killed();
  CountFault(scene.fault, FaultFired());
  DisarmFault();
  RunFacts& facts = context.facts;
  if (killed) {
    if (const std::optional<RunError> error = RecoverFromKill(dir)) facts.errors.push_back(*error);
  }
  const std::vector<JournalChange> changes = CheckRun(before, dir.Read(), scene.journal, facts);
  CountFilesWritten(changes);
  if (!changes.empty() && UndoRunChanges(changes, dir)) {
    CheckUndone(before, dir.Read(), scene.journal, facts);
  }
}

}  // namespace tarnwick::fuzz
