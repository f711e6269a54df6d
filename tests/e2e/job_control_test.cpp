// Job control as in other full-screen programs: suspended from a shell and brought back with
// fg, the screen and the entry as they were; Ctrl-C is only a key.
#include <signal.h>

#include <ostream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "host_records.h"
#include "program_test.h"

namespace tarnwick::testing {
namespace {

constexpr std::string_view kCtrlZ = "\x1a";
constexpr std::string_view kCtrlC = "\x03";

struct SuspendCase {
  const char* name;
  bool typed;  // Ctrl-Z at the prompt, else SIGTSTP from outside
};
void PrintTo(const SuspendCase& c, std::ostream* out) {
  *out << c.name;
}

// Both ways of stopping the program start at the record prompt with a 1 typed, and end on
// the planet that 1 begins.
class JobControl : public ProgramTest {
 protected:
  // The 1 typed before is still the entry's first key: planet 13, not 3; then Esc from the
  // editor and from the main menu.
  void ExpectPlanet13AndQuit() {
    terminal_.Type("3");
    terminal_.Type(keys::kEnter);
    ASSERT_TRUE(terminal_.WaitForText(65, 23, "[Any 2 Keys]"));
    EXPECT_TRUE(terminal_.WaitForText(1, 9, "Planet     = 13 "));
    terminal_.PressEsc();
    ASSERT_TRUE(terminal_.WaitForText(65, 23, "[1-6]"));
    terminal_.PressEsc();
  }
};

class Suspend : public JobControl, public ::testing::WithParamInterface<SuspendCase> {
 protected:
  void SuspendProgram() {
    if (GetParam().typed) {
      terminal_.Type(kCtrlZ);
    } else {
      terminal_.Signal(SIGTSTP);
    }
  }

  // Stopped, with the terminal given back to the shell as it was found; then fg.
  void ExpectStoppedThenContinue() {
    ASSERT_TRUE(terminal_.WaitForStop());
    EXPECT_TRUE(
        terminal_.WaitUntil("the normal screen", [&] { return !terminal_.AlternateScreen(); }));
    EXPECT_TRUE(SameModes(terminal_.ModesAtStart(), terminal_.ModesNow()));
    EXPECT_TRUE(terminal_.CursorVisible());
    EXPECT_FALSE(terminal_.Exited());
    terminal_.Signal(SIGCONT);
    EXPECT_TRUE(
        terminal_.WaitUntil("the screen back", [&] { return terminal_.AlternateScreen(); }));
  }
};

TEST_P(Suspend, AtTheRecordPromptTheScreenAndWhatWasTypedComeBackOnFg) {
  ASSERT_NO_FATAL_FAILURE(StartAtTheRecordPromptWithOneTyped({.as_shell_job = true}));

  SuspendProgram();
  ASSERT_NO_FATAL_FAILURE(ExpectStoppedThenContinue());
  EXPECT_TRUE(terminal_.WaitForRow(7, "EDITING planets."));
  EXPECT_TRUE(terminal_.WaitForRow(23, "Enter option. 1" + Spaces(49) + "[1-500]"));
  EXPECT_TRUE(terminal_.WaitForRow(24, Spaces(64) + "Esc to Quit"));
  EXPECT_EQ(terminal_.BackgroundsAt(1, 12, 80), std::string(80, '1'));
  EXPECT_TRUE(terminal_.WaitForCursor(16, 23));

  ASSERT_NO_FATAL_FAILURE(ExpectPlanet13AndQuit());
  ASSERT_TRUE(terminal_.WaitForExit());
  EXPECT_EQ(terminal_.ExitCode(), 0);
}

TEST_P(Suspend, AtAValuePromptTheTypedValueIsWrittenAfterFg) {
  ASSERT_NO_FATAL_FAILURE(StartAtMainMenu({.as_shell_job = true}));
  terminal_.Type("1");
  ASSERT_TRUE(terminal_.WaitForText(65, 23, "[1-500]"));
  terminal_.Type("500");
  ASSERT_TRUE(terminal_.WaitForText(65, 23, "[Any 2 Keys]"));
  terminal_.Type("MI");
  ASSERT_TRUE(terminal_.WaitForText(1, 22, "EDITING MInes"));
  terminal_.Type("42");
  ASSERT_TRUE(terminal_.WaitForCursor(17, 23));
  const Bytes before = game_.Read("pdata.hst");

  SuspendProgram();
  ASSERT_NO_FATAL_FAILURE(ExpectStoppedThenContinue());
  EXPECT_TRUE(terminal_.WaitForText(1, 22, "EDITING MInes"));
  EXPECT_TRUE(terminal_.WaitForText(1, 23, "Enter option. 42 "));
  EXPECT_TRUE(terminal_.WaitForCursor(17, 23));
  EXPECT_EQ(game_.Read("pdata.hst"), before);

  terminal_.Type(keys::kEnter);
  ASSERT_TRUE(terminal_.WaitForText(1, 22, "NEW VALUE 42"));
  Bytes expected = before;
  PutLittleEndian(expected, RecordStart(500, 85) + 7, 42, 2);
  EXPECT_EQ(game_.Read("pdata.hst"), expected);
}

INSTANTIATE_TEST_SUITE_P(Ways, Suspend,
                         ::testing::Values(SuspendCase{"CtrlZTyped", true},
                                           SuspendCase{"SigtstpSent", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ShellCase {
  const char* name;
  std::string command_line;  // as typed at the shell
};
void PrintTo(const ShellCase& c, std::ostream* out) {
  *out << c.name;
}

class CtrlZAtAShell : public JobControl, public ::testing::WithParamInterface<ShellCase> {
 protected:
  void StartAtTheShellsRecordPrompt() {
    ASSERT_NO_FATAL_FAILURE(
        StartAtTheRecordPromptWithOneTyped({.typed_at_a_shell = GetParam().command_line}));
  }

  // Ctrl-Z: the whole job stops, and the shell, its terminal back, says so.
  void SuspendToTheShell() {
    terminal_.Type(kCtrlZ);
    ASSERT_TRUE(terminal_.WaitForShellPrompt());
    EXPECT_TRUE(terminal_.WaitForStop());
    bool said = false;
    for (int row = 1; row < terminal_.CursorRow(); ++row) {
      said = said || terminal_.Row(row).starts_with("[1]+  Stopped");
    }
    EXPECT_TRUE(said) << "the shell's report of the stopped job";
  }

  // From the record prompt with 1 typed, out of the program and the shell.
  void ExpectPlanet13AndLeave() {
    ASSERT_NO_FATAL_FAILURE(ExpectPlanet13AndQuit());
    ASSERT_TRUE(terminal_.WaitForShellPrompt());
    terminal_.Type("exit\r");
    ASSERT_TRUE(terminal_.WaitForExit());
    EXPECT_EQ(terminal_.ExitCode(), 0)
        << "the status of the command line, which the shell ends with";
  }
};

TEST_P(CtrlZAtAShell, TheShellTakesTheTerminalAndFgBringsBackTheEntry) {
  ASSERT_NO_FATAL_FAILURE(StartAtTheShellsRecordPrompt());
  ASSERT_NO_FATAL_FAILURE(SuspendToTheShell());

  terminal_.Type("fg\r");
  ASSERT_TRUE(terminal_.WaitUntil("the screen back", [&] { return terminal_.AlternateScreen(); }));
  EXPECT_TRUE(terminal_.WaitForRow(7, "EDITING planets."));
  EXPECT_TRUE(terminal_.WaitForRow(23, "Enter option. 1" + Spaces(49) + "[1-500]"));
  EXPECT_TRUE(terminal_.WaitForCursor(16, 23));
  EXPECT_FALSE(terminal_.Stopped());
  ASSERT_NO_FATAL_FAILURE(ExpectPlanet13AndLeave());
}

// The resize reached the shell, which had the terminal, and not the stopped program.
TEST_P(CtrlZAtAShell, ATerminalResizedWhileStoppedIsSeenOnFg) {
  ASSERT_NO_FATAL_FAILURE(StartAtTheShellsRecordPrompt());
  ASSERT_NO_FATAL_FAILURE(SuspendToTheShell());

  terminal_.Resize(70, 20);
  terminal_.Type("fg\r");
  ASSERT_TRUE(terminal_.WaitUntil("the screen back", [&] { return terminal_.AlternateScreen(); }));
  EXPECT_TRUE(terminal_.WaitForRow(3, "This one is 70 x 20."));
  terminal_.Resize(80, 25);
  EXPECT_TRUE(terminal_.WaitForRow(23, "Enter option. 1" + Spaces(49) + "[1-500]"));
  ASSERT_NO_FATAL_FAILURE(ExpectPlanet13AndLeave());
}

// Straight from the shell; through sh -c; through make, which runs a recipe with && through
// sh -c, as make run does, and a plain one itself.
INSTANTIATE_TEST_SUITE_P(
    Wrappers, CtrlZAtAShell,
    ::testing::Values(ShellCase{"StraightFromTheShell", TARNWICK_BINARY},
                      ShellCase{"ThroughShC", std::string("sh -c '") + TARNWICK_BINARY + "'"},
                      ShellCase{"ThroughMakeAndSh",
                                std::string("make -s -f /dev/null --eval='run: ; cd . && ") +
                                    TARNWICK_BINARY + "' run"},
                      ShellCase{"ThroughMake", std::string("make -s -f /dev/null --eval='run: ; ") +
                                                   TARNWICK_BINARY + "' run"}),
    [](const auto& info) { return std::string(info.param.name); });

// Started where no shell can take the terminal back (an orphaned process group, where the
// kernel drops a stop signal), Ctrl-Z leaves the program running and its screen as it was.
TEST_F(ProgramTest, CtrlZWithoutJobControlGoesOnWhereItWas) {
  ASSERT_NO_FATAL_FAILURE(StartAtMainMenu());
  terminal_.Type("1");
  ASSERT_TRUE(terminal_.WaitForText(65, 23, "[1-500]"));
  terminal_.Type("1");
  ASSERT_TRUE(terminal_.WaitForCursor(16, 23));
  terminal_.Type(kCtrlZ);
  ASSERT_TRUE(terminal_.WaitForInputTaken());
  EXPECT_TRUE(terminal_.WaitUntil("the screen back", [&] { return terminal_.AlternateScreen(); }));
  EXPECT_TRUE(terminal_.WaitForRow(23, "Enter option. 1" + Spaces(49) + "[1-500]"));
  terminal_.Type("3");
  terminal_.Type(keys::kEnter);
  EXPECT_TRUE(terminal_.WaitForText(1, 9, "Planet     = 13 "));
  EXPECT_FALSE(terminal_.Exited());
}

// Started with SIGTSTP ignored, as by a parent that could not continue it, the program is
// never stopped: Ctrl-Z does nothing.
TEST_F(ProgramTest, CtrlZWithStopsIgnoredDoesNothing) {
  ASSERT_NO_FATAL_FAILURE(StartAtTheRecordPromptWithOneTyped(
      {.as_shell_job = true, .run_through = {"/bin/sh", "-c", "trap '' TSTP; exec \"$0\""}}));
  terminal_.Type(kCtrlZ);
  terminal_.Type("3");
  terminal_.Type(keys::kEnter);
  EXPECT_TRUE(terminal_.WaitForText(1, 9, "Planet     = 13 "));
  EXPECT_FALSE(terminal_.Stopped());
  EXPECT_TRUE(terminal_.AlternateScreen());
}

// Esc is the way out; a stray Ctrl-C neither ends the program nor counts as a key.
TEST_F(ProgramTest, CtrlCIsAnIgnoredKey) {
  ASSERT_NO_FATAL_FAILURE(OpenPlanet("500", {.as_shell_job = true}));
  terminal_.Type("MI");
  ASSERT_TRUE(terminal_.WaitForText(1, 22, "EDITING MInes"));
  terminal_.Type("4");
  terminal_.Type(kCtrlC);
  ASSERT_TRUE(terminal_.WaitForInputTaken());
  EXPECT_FALSE(terminal_.Stopped());
  terminal_.Type("2");
  terminal_.Type(keys::kEnter);
  ASSERT_TRUE(terminal_.WaitForText(1, 22, "NEW VALUE 42"));
  EXPECT_FALSE(terminal_.Exited());
  EXPECT_EQ(ReadLittleEndian(game_.Read("pdata.hst"), RecordStart(500, 85) + 7, 2), 42u);
}

}  // namespace
}  // namespace tarnwick::testing
