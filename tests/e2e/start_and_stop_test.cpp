// The program as a user meets it in a terminal: the first frame, leaving with Esc, and the
// terminal given back as it was found however the program ends.
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "program_test.h"

namespace tarnwick::testing {
namespace {

constexpr std::string_view kPartingMessage = "REMEMBER, VGAP is no fun if a HOST CHEATS!!!";

const std::string kMenuLines[] = {
    "[1] Edit Planets.",
    "[2] Edit Ships.",
    "[3] Edit Starbases.",
    "[4] Edit Race Ship List.",
    "",
    "[5] Special.",
    "[6] Re/Design Ships.          *Not Working Yet*",
};

TEST_F(ProgramTest, FirstFrameIsTheMainMenuInItsColours) {
  ASSERT_NO_FATAL_FAILURE(StartAtMainMenu());
  EXPECT_TRUE(terminal_.WaitForRow(2, Spaces(27) + "T A R N W I C K."));
  EXPECT_TRUE(terminal_.WaitForRow(3, Spaces(23) + "VGA Planets Host Editor."));
  EXPECT_TRUE(terminal_.WaitForRow(4, Spaces(29) + "Version 0.10"));
  for (int row = 0; row < 7; ++row) EXPECT_TRUE(terminal_.WaitForRow(7 + row, kMenuLines[row]));
  EXPECT_TRUE(terminal_.WaitForRow(23, "Enter option." + Spaces(51) + "[1-6]"));
  EXPECT_TRUE(terminal_.WaitForRow(24, Spaces(64) + "Esc to Quit"));
  for (int row : {1, 6, 14, 15, 16, 17, 18, 19, 20, 21, 22, 25}) {
    EXPECT_EQ(terminal_.Row(row), "") << "row " << row;
  }
  const std::string credit = terminal_.Row(5);
  ASSERT_GT(credit.size(), 24u) << "no credit line at column 24";
  EXPECT_EQ(credit.substr(0, 23), Spaces(23));
  EXPECT_NE(credit[23], ' ');

  EXPECT_EQ(terminal_.TextColoursAt(28, 2, 16), Coloured("T A R N W I C K.", '5'));
  EXPECT_EQ(terminal_.TextColoursAt(24, 3, 24), Coloured("VGA Planets Host Editor.", '5'));
  EXPECT_EQ(terminal_.TextColoursAt(30, 4, 12), Coloured("Version 0.10", '5'));
  const std::string credit_text = credit.substr(23);
  EXPECT_EQ(terminal_.TextColoursAt(24, 5, static_cast<int>(credit_text.size())),
            Coloured(credit_text, '5'));
  for (int row = 0; row < 7; ++row) {
    const std::string& line = kMenuLines[row];
    EXPECT_EQ(terminal_.TextColoursAt(1, 7 + row, 80),
              Coloured(line + Spaces(80 - line.size()), 'F'))
        << "row " << 7 + row;
  }
  EXPECT_EQ(terminal_.TextColoursAt(1, 23, 13), Coloured("Enter option.", 'F'));
  EXPECT_EQ(terminal_.TextColoursAt(65, 23, 5), "FFFFF");
  EXPECT_EQ(terminal_.TextColoursAt(65, 24, 11), Coloured("Esc to Quit", 'F'));
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(terminal_.BackgroundsAt(1, row, 80), std::string(80, '1')) << "row " << row;
  }
}

TEST_F(ProgramTest, ALargerTerminalShowsTheScreenAtItsTopLeft) {
  ASSERT_NO_FATAL_FAILURE(StartAtMainMenu({.columns = 100, .rows = 30}));
  EXPECT_TRUE(terminal_.WaitForRow(2, Spaces(27) + "T A R N W I C K."));
  EXPECT_TRUE(terminal_.WaitForRow(24, Spaces(64) + "Esc to Quit"));
  EXPECT_EQ(terminal_.BackgroundsAt(1, 12, 80), std::string(80, '1'));
  EXPECT_EQ(terminal_.BackgroundsAt(81, 12, 20), std::string(20, '0'));  // cleared as curses clears
  for (int row = 26; row <= 30; ++row) EXPECT_EQ(terminal_.Row(row), "") << "row " << row;
}

TEST_F(ProgramTest, EscAtTheMainMenuLeavesThePartingMessageAndTheTerminalAsFound) {
  ASSERT_NO_FATAL_FAILURE(StartAtMainMenu());
  terminal_.PressEsc();
  ASSERT_TRUE(terminal_.WaitForExit());
  EXPECT_EQ(terminal_.ExitCode(), 0);
  EXPECT_TRUE(terminal_.WaitForRow(10, Spaces(19) + std::string(kPartingMessage)));
  EXPECT_TRUE(terminal_.WaitForCursor(1, 23));
  for (int row = 1; row <= 25; ++row) {
    if (row == 10) continue;
    EXPECT_EQ(terminal_.Row(row), "") << "row " << row;
  }
  // Shown on the normal screen, in the terminal's own colours.
  EXPECT_FALSE(terminal_.AlternateScreen());
  EXPECT_EQ(terminal_.BackgroundsAt(1, 10, 80), std::string(80, '?'));
  EXPECT_TRUE(terminal_.CursorVisible());
  EXPECT_TRUE(SameModes(terminal_.ModesAtStart(), terminal_.ModesNow()));
  // The keypad's application mode, which curses switched on, is off again.
  const std::string& output = terminal_.Output();
  ASSERT_NE(output.rfind("\x1b[?1h"), std::string::npos);
  ASSERT_NE(output.rfind("\x1b[?1l"), std::string::npos);
  EXPECT_LT(output.rfind("\x1b[?1h"), output.rfind("\x1b[?1l"));
}

// The row of the normal screen where the run-time error report begins with prefix.
::testing::AssertionResult WaitForReport(TerminalSession& terminal, std::string_view prefix,
                                         int& report_row) {
  report_row = 0;
  return terminal.WaitUntil("the report on the normal screen", [&] {
    for (int row = 1; row <= 25; ++row) {
      if (terminal.Row(row).starts_with(prefix)) report_row = row;
    }
    return report_row > 0 && !terminal.AlternateScreen();
  });
}

TEST_F(ProgramTest, AFailedFileOperationIsReportedOnTheTerminalGivenBack) {
  // Planet 500 lies past the end of a short pdata.hst: the read fails with error 100.
  std::filesystem::resize_file(game_.Path() / "pdata.hst", 1000);
  ASSERT_NO_FATAL_FAILURE(StartAtMainMenu());
  terminal_.Type("1");
  ASSERT_TRUE(terminal_.WaitForText(65, 23, "[1-500]"));
  terminal_.Type("500");
  ASSERT_TRUE(terminal_.WaitForExit());
  EXPECT_EQ(terminal_.ExitCode(), 100);
  // Written after the alternate screen was left, so it stays for the user to read.
  int report_row = 0;
  ASSERT_TRUE(WaitForReport(terminal_, "Runtime error 100 at ", report_row));
  EXPECT_TRUE(terminal_.Row(report_row).ends_with(".")) << terminal_.Row(report_row);
  EXPECT_TRUE(SameModes(terminal_.ModesAtStart(), terminal_.ModesNow()));
}

// A write beyond the user's file-size limit fails like one to a full disk, rather than the
// signal it raises ending the program in the middle of the screen.
TEST_F(ProgramTest, AWriteBeyondTheFileSizeLimitIsAShortWrite) {
  ASSERT_NO_FATAL_FAILURE(OpenPlanet("500", {.file_size_limit = 4096}));
  terminal_.Type("MI");
  ASSERT_TRUE(terminal_.WaitForText(1, 22, "EDITING MInes"));
  terminal_.Type("42");
  terminal_.Type(keys::kEnter);
  ASSERT_TRUE(terminal_.WaitForExit());
  EXPECT_TRUE(WIFEXITED(terminal_.WaitStatus())) << "wait status " << terminal_.WaitStatus();
  EXPECT_EQ(terminal_.ExitCode(), 101);
  int report_row = 0;
  ASSERT_TRUE(WaitForReport(terminal_, "Runtime error 101 at write pdata.hst ", report_row));
  EXPECT_TRUE(SameModes(terminal_.ModesAtStart(), terminal_.ModesNow()));
  EXPECT_TRUE(terminal_.CursorVisible());
}

struct StopCase {
  const char* name;
  int signal_number;
};
void PrintTo(const StopCase& c, std::ostream* out) {
  *out << c.name;
}

class PoliteSignalTest : public ProgramTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(PoliteSignalTest, EndsWithTheTerminalGivenBackAndStatus128PlusTheSignal) {
  ASSERT_NO_FATAL_FAILURE(StartAtMainMenu());
  terminal_.Signal(GetParam().signal_number);
  ASSERT_TRUE(terminal_.WaitForExit());
  EXPECT_TRUE(WIFEXITED(terminal_.WaitStatus())) << "killed by the signal instead of exiting";
  EXPECT_EQ(terminal_.ExitCode(), 128 + GetParam().signal_number);
  EXPECT_TRUE(
      terminal_.WaitUntil("the normal screen", [&] { return !terminal_.AlternateScreen(); }));
  EXPECT_TRUE(SameModes(terminal_.ModesAtStart(), terminal_.ModesNow()));
}

INSTANTIATE_TEST_SUITE_P(Signals, PoliteSignalTest,
                         ::testing::Values(StopCase{"SIGTERM", SIGTERM}, StopCase{"SIGHUP", SIGHUP},
                                           StopCase{"SIGINT", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

class DeadlySignalTest : public ProgramTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(DeadlySignalTest, RestoresTheTerminalBeforeDyingOfTheSignal) {
  ASSERT_NO_FATAL_FAILURE(StartAtMainMenu());
  terminal_.Signal(GetParam().signal_number);
  ASSERT_TRUE(terminal_.WaitForExit());
  ASSERT_TRUE(WIFSIGNALED(terminal_.WaitStatus())) << "wait status " << terminal_.WaitStatus();
  EXPECT_EQ(WTERMSIG(terminal_.WaitStatus()), GetParam().signal_number);
  EXPECT_TRUE(
      terminal_.WaitUntil("the normal screen", [&] { return !terminal_.AlternateScreen(); }));
  EXPECT_TRUE(SameModes(terminal_.ModesAtStart(), terminal_.ModesNow()));
}

INSTANTIATE_TEST_SUITE_P(
    Signals, DeadlySignalTest,
    ::testing::Values(StopCase{"SIGSEGV", SIGSEGV}, StopCase{"SIGBUS", SIGBUS},
                      StopCase{"SIGFPE", SIGFPE}, StopCase{"SIGABRT", SIGABRT},
                      StopCase{"SIGQUIT", SIGQUIT}, StopCase{"SIGILL", SIGILL},
                      StopCase{"SIGTRAP", SIGTRAP}, StopCase{"SIGSYS", SIGSYS},
                      StopCase{"SIGXCPU", SIGXCPU}, StopCase{"SIGUSR1", SIGUSR1},
                      StopCase{"SIGUSR2", SIGUSR2}, StopCase{"SIGALRM", SIGALRM},
                      StopCase{"SIGPIPE", SIGPIPE}, StopCase{"SIGVTALRM", SIGVTALRM},
                      StopCase{"SIGPROF", SIGPROF}, StopCase{"SIGPOLL", SIGPOLL},
                      StopCase{"SIGSTKFLT", SIGSTKFLT}, StopCase{"SIGPWR", SIGPWR},
                      StopCase{"SIGRTMIN", SIGRTMIN}, StopCase{"SIGRTMAX", SIGRTMAX}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
  const char* name;
  TerminalOptions options;
};
void PrintTo(const RefusalCase& c, std::ostream* out) {
  *out << c.name;
}

class NoTerminalTest : public ProgramTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(NoTerminalTest, ExitsWithStatus1AndOneLineWithoutTouchingTheTerminal) {
  TerminalOptions options = GetParam().options;
  options.error_to_pipe = true;
  ASSERT_NO_FATAL_FAILURE(terminal_.Start(game_.Path(), options));
  ASSERT_TRUE(terminal_.WaitForExit());
  EXPECT_EQ(terminal_.ExitCode(), 1);
  ASSERT_TRUE(terminal_.WaitUntil("a line on standard error",
                                  [&] { return terminal_.ErrorOutput().ends_with('\n'); }));
  const std::string error = terminal_.ErrorOutput();
  EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
  EXPECT_TRUE(error.starts_with("tarnwick: ")) << error;
  EXPECT_EQ(terminal_.Output(), "");
  EXPECT_TRUE(SameModes(terminal_.ModesAtStart(), terminal_.ModesNow()));
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, NoTerminalTest,
    ::testing::Values(RefusalCase{"InputFromDevNull", {.input_from_null = true}},
                      RefusalCase{"OutputToDevNull", {.output_to_null = true}},
                      RefusalCase{"UnknownTerm",
                                  {.environment = {{"TERM", "tarnwick-no-such-terminal"}}}},
                      RefusalCase{"NoTerm", {.environment = {{"TERM", std::nullopt}}}},
                      RefusalCase{"DumbTerm", {.environment = {{"TERM", "dumb"}}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarnwick::testing
