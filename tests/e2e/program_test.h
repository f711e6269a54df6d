// A fixture for end-to-end tests: a demo game in a fresh directory and the program in a
// terminal there.
#pragma once

#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "game_dir.h"
#include "terminal_harness.h"

namespace tarnwick::testing {

inline std::string Spaces(std::size_t count) {
  return std::string(count, ' ');
}

// The text colours a span of text shows: colour under each character, blank under blanks.
inline std::string Coloured(std::string_view text, char colour) {
  std::string colours;
  for (char c : text) colours += c == ' ' ? ' ' : colour;
  return colours;
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(MakeDemoGame(game_.Path())); }
  // Whatever check failed, the screen it was made on is worth seeing.
  void TearDown() override {
    if (HasFailure()) std::cout << "The last screen seen:\n" << terminal_.Dump() << '\n';
  }

  // Starts the program and waits until the main menu is complete, its prompt waiting.
  void StartAtMainMenu(const TerminalOptions& options = {}) {
    ASSERT_NO_FATAL_FAILURE(terminal_.Start(game_.Path(), options));
    ASSERT_TRUE(terminal_.WaitForText(65, 24, "Esc to Quit"));
    ASSERT_TRUE(terminal_.WaitForText(1, 23, "Enter option."));
    ASSERT_TRUE(terminal_.WaitForText(65, 23, "[1-6]"));
    ASSERT_TRUE(terminal_.WaitForCursor(15, 23));
  }

  // From the main menu into the planet editor, its code prompt waiting.
  void OpenPlanet(std::string_view number, const TerminalOptions& options = {}) {
    ASSERT_NO_FATAL_FAILURE(StartAtMainMenu(options));
    terminal_.Type("1");
    ASSERT_TRUE(terminal_.WaitForText(65, 23, "[1-500]"));
    terminal_.Type(number);
    terminal_.Type(keys::kEnter);
    ASSERT_TRUE(terminal_.WaitForText(65, 23, "[Any 2 Keys]"));
  }

  // From the main menu to the prompt for a planet's number, its first key typed: a 1.
  void StartAtTheRecordPromptWithOneTyped(const TerminalOptions& options = {}) {
    ASSERT_NO_FATAL_FAILURE(StartAtMainMenu(options));
    terminal_.Type("1");
    ASSERT_TRUE(terminal_.WaitForText(65, 23, "[1-500]"));
    terminal_.Type("1");
    ASSERT_TRUE(terminal_.WaitForCursor(16, 23));
  }

  // At the planet editor's code prompt: MInes changed to 42, confirmed, and the record drawn
  // again.
  void ChangeMinesTo42() {
    terminal_.Type("MI");
    ASSERT_TRUE(terminal_.WaitForText(1, 22, "EDITING MInes"));
    terminal_.Type("42");
    terminal_.Type(keys::kEnter);
    ASSERT_TRUE(terminal_.WaitForText(1, 22, "NEW VALUE 42"));
    terminal_.Type("x");
    ASSERT_TRUE(terminal_.WaitForText(1, 10, "MInes      = 42 "));
  }

  // From an editor or the special menu back to the main menu, and out: the program ends
  // with status 0.
  void BackToTheShell() {
    terminal_.PressEsc();
    ASSERT_TRUE(terminal_.WaitForText(1, 7, "[1] Edit Planets."));
    terminal_.PressEsc();
    ASSERT_TRUE(terminal_.WaitForExit());
    EXPECT_EQ(terminal_.ExitCode(), 0);
  }

  // The run-time error report, once the program has written its line to standard error
  // (TerminalOptions::error_to_pipe).
  ::testing::AssertionResult WaitForErrorLine() {
    return terminal_.WaitUntil("a line on standard error",
                               [&] { return terminal_.ErrorOutput().ends_with('\n'); });
  }

  // The terminal as the program found it, after the program has ended.
  void ExpectTerminalGivenBack() {
    EXPECT_TRUE(
        terminal_.WaitUntil("the normal screen", [&] { return !terminal_.AlternateScreen(); }));
    EXPECT_TRUE(SameModes(terminal_.ModesAtStart(), terminal_.ModesNow()));
    EXPECT_TRUE(terminal_.CursorVisible());
  }

  GameDir game_;
  TerminalSession terminal_;
};

}  // namespace tarnwick::testing
