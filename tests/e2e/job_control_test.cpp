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

class Suspend : public ProgramTest, public ::testing::WithParamInterface<SuspendCase> {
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
  ASSERT_NO_FATAL_FAILURE(StartAtMainMenu({.as_shell_job = true}));
  terminal_.Type("1");
  ASSERT_TRUE(terminal_.WaitForText(65, 23, "[1-500]"));
  terminal_.Type("1");
  ASSERT_TRUE(terminal_.WaitForCursor(16, 23));

  SuspendProgram();
  ASSERT_NO_FATAL_FAILURE(ExpectStoppedThenContinue());
  EXPECT_TRUE(terminal_.WaitForRow(7, "EDITING planets."));
  EXPECT_TRUE(terminal_.WaitForRow(23, "Enter option. 1" + Spaces(49) + "[1-500]"));
  EXPECT_TRUE(terminal_.WaitForRow(24, Spaces(64) + "Esc to Quit"));
  EXPECT_EQ(terminal_.BackgroundsAt(1, 12, 80), std::string(80, '1'));
  EXPECT_TRUE(terminal_.WaitForCursor(16, 23));

  // The 1 typed before is still the entry's first key: planet 13, not 3.
  terminal_.Type("3");
  terminal_.Type(keys::kEnter);
  ASSERT_TRUE(terminal_.WaitForText(65, 23, "[Any 2 Keys]"));
  EXPECT_TRUE(terminal_.WaitForText(1, 9, "Planet     = 13 "));
  terminal_.PressEsc();
  ASSERT_TRUE(terminal_.WaitForText(65, 23, "[1-6]"));
  terminal_.PressEsc();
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
