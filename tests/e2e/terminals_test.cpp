// The main menu and the planet screen on the terminals hosts use, in a UTF-8 and a C locale:
// the texts (with ASCII stand-ins where the locale has no glyphs), bright colours as bright or
// bold, and the terminal given back.
#include <ostream>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "odd_values.h"
#include "program_test.h"

namespace tarnwick::testing {
namespace {

// How a terminal shows the DOS colours, as the harness reads them back.
struct TerminalCase {
  const char* term;
  char magenta;      // DOS 5, the title
  char white;        // DOS 15, the menu and the labels
  char light_red;    // DOS 12, the code letters
  char yellow;       // DOS 14, the minerals
  bool bright_bold;  // bright colours are drawn bold
  char blue;         // DOS 1, the background
};

// With 16 colours bright ones are their own; with 8 they are the dark ones in bold; with
// none (vt100) bold alone tells them.
const TerminalCase kTerminals[] = {
    {"xterm-256color", '5', 'F', 'C', 'E', false, '1'},
    {"xterm", '5', '7', '4', '6', true, '1'},
    {"screen-256color", '5', 'F', 'C', 'E', false, '1'},
    {"tmux-256color", '5', 'F', 'C', 'E', false, '1'},
    {"linux", '5', '7', '4', '6', true, '1'},
    {"vt100", '?', '?', '?', '?', true, '?'},
};

void PrintTo(const TerminalCase& c, std::ostream* out) {
  *out << "TERM=" << c.term;
}

struct LocaleCase {
  const char* name;
  bool utf8;
};
void PrintTo(const LocaleCase& c, std::ostream* out) {
  *out << "LC_ALL=" << c.name;
}
const LocaleCase kLocales[] = {{"C.UTF-8", true}, {"C", false}};

using Case = std::tuple<TerminalCase, LocaleCase>;

std::string NameOf(const ::testing::TestParamInfo<Case>& info) {
  std::string name = std::string(std::get<0>(info.param).term) + "_" + std::get<1>(info.param).name;
  std::erase_if(name, [](char c) { return c == '-' || c == '.'; });
  return name;
}

class Terminals : public ProgramTest, public ::testing::WithParamInterface<Case> {
 protected:
  const TerminalCase& Terminal() const { return std::get<0>(GetParam()); }
  const LocaleCase& Locale() const { return std::get<1>(GetParam()); }
  TerminalOptions Options() const {
    return {.environment = {{"TERM", Terminal().term}, {"LC_ALL", Locale().name}}};
  }
};

TEST_P(Terminals, ShowTheMainMenuAndThePlanetScreenInTheirColours) {
  const TerminalCase& t = Terminal();
  PutPlanetOddFriendlyCode(game_.Path());
  ASSERT_NO_FATAL_FAILURE(StartAtMainMenu(Options()));
  EXPECT_TRUE(terminal_.WaitForRow(2, Spaces(27) + "T A R N W I C K."));
  EXPECT_TRUE(terminal_.WaitForRow(7, "[1] Edit Planets."));
  EXPECT_TRUE(terminal_.WaitForRow(13, "[6] Re/Design Ships.          *Not Working Yet*"));
  EXPECT_TRUE(terminal_.WaitForRow(23, "Enter option." + Spaces(51) + "[1-6]"));
  EXPECT_EQ(terminal_.TextColoursAt(28, 2, 1), std::string(1, t.magenta));
  EXPECT_FALSE(terminal_.Bold(28, 2));
  EXPECT_EQ(terminal_.TextColoursAt(1, 7, 3), std::string(3, t.white));
  EXPECT_EQ(terminal_.Bold(1, 7), t.bright_bold);
  EXPECT_EQ(terminal_.BackgroundsAt(1, 12, 80), std::string(80, t.blue));

  terminal_.Type("1");
  ASSERT_TRUE(terminal_.WaitForText(65, 23, "[1-500]"));
  terminal_.Type(std::to_string(kPlanetOddFriendlyCode));
  terminal_.Type(keys::kEnter);
  ASSERT_TRUE(terminal_.WaitForText(65, 23, "[Any 2 Keys]"));
  EXPECT_TRUE(terminal_.WaitForText(1, 9, "Planet     = 13 "));
  EXPECT_EQ(terminal_.TextAt(1, 7, 15), "EDITING planets");
  // The friendly code's bytes 0x82 0xDB 0xE4.
  EXPECT_EQ(terminal_.TextAt(73, 9, 3), Locale().utf8 ? "\u00e9\u2588\u03a3" : "e#S");
  EXPECT_EQ(terminal_.TextAt(1, 10, 13), "MInes      = ");
  const std::string code_then_label = {t.light_red, t.light_red, t.white};
  EXPECT_EQ(terminal_.TextColoursAt(1, 10, 3), code_then_label);
  EXPECT_EQ(terminal_.Bold(1, 10), t.bright_bold);
  EXPECT_EQ(terminal_.TextColoursAt(1, 17, 1), std::string(1, t.light_red));
  EXPECT_EQ(terminal_.TextColoursAt(14, 17, 1), std::string(1, t.yellow));
  EXPECT_EQ(terminal_.Bold(14, 17), t.bright_bold);
  EXPECT_EQ(terminal_.BackgroundsAt(1, 15, 80), std::string(80, t.blue));
  EXPECT_TRUE(SafeForTheTerminal(terminal_.Output(), !Locale().utf8));

  terminal_.PressEsc();
  ASSERT_TRUE(terminal_.WaitForText(65, 23, "[1-6]"));
  terminal_.PressEsc();
  ASSERT_TRUE(terminal_.WaitForExit());
  EXPECT_EQ(terminal_.ExitCode(), 0);
  EXPECT_TRUE(SameModes(terminal_.ModesAtStart(), terminal_.ModesNow()));
  EXPECT_TRUE(terminal_.CursorVisible());
}

INSTANTIATE_TEST_SUITE_P(Each, Terminals,
                         ::testing::Combine(::testing::ValuesIn(kTerminals),
                                            ::testing::ValuesIn(kLocales)),
                         NameOf);

}  // namespace
}  // namespace tarnwick::testing
