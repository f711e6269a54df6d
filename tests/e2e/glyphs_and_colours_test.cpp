// What the screen looks like on terminals of fewer colours and in a locale without UTF-8.
#include <string>

#include <gtest/gtest.h>

#include "odd_values.h"
#include "program_test.h"

namespace tarnwick::testing {
namespace {

struct DepthCase {
  const char* term;
  char title_colour;  // the title is DOS 5, magenta
  char menu_colour;   // the menu is DOS 15, white
  bool menu_bold;
  char background;  // DOS 1, blue
};
void PrintTo(const DepthCase& c, std::ostream* out) {
  *out << "TERM=" << c.term;
}

class ColourDepthTest : public ProgramTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(ColourDepthTest, BrightTextIsBoldWhereTheTerminalLacksBrightColours) {
  const DepthCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartAtMainMenu({.environment = {{"TERM", c.term}}}));
  ASSERT_TRUE(terminal_.WaitForRow(7, "[1] Edit Planets."));
  ASSERT_TRUE(terminal_.WaitForRow(2, Spaces(27) + "T A R N W I C K."));
  const std::string title_colours = {c.title_colour, ' ', c.title_colour};
  EXPECT_EQ(terminal_.TextColoursAt(28, 2, 3), title_colours);
  EXPECT_FALSE(terminal_.Bold(28, 2));
  EXPECT_EQ(terminal_.TextColoursAt(1, 7, 3), std::string(3, c.menu_colour));
  EXPECT_EQ(terminal_.Bold(1, 7), c.menu_bold);
  EXPECT_EQ(terminal_.BackgroundsAt(1, 7, 80), std::string(80, c.background));
}

INSTANTIATE_TEST_SUITE_P(Terminals, ColourDepthTest,
                         ::testing::Values(DepthCase{"xterm-256color", '5', 'F', false, '1'},
                                           DepthCase{"xterm", '5', '7', true, '1'},
                                           DepthCase{"vt100", '?', '?', true, '?'}),
                         [](const auto& info) {
                           std::string name = info.param.term;
                           std::erase(name, '-');
                           return name;
                         });

struct GlyphCase {
  const char* locale;
  std::string shown;  // as UTF-8
};

class FriendlyCodeGlyphs : public ProgramTest, public ::testing::WithParamInterface<GlyphCase> {};

// A CP437 byte of a game file shows as its glyph in a UTF-8 locale and as an ASCII stand-in
// elsewhere, never as a raw byte.
TEST_P(FriendlyCodeGlyphs, ShowAsTheLocaleAllows) {
  PutPlanetOddFriendlyCode(game_.Path());
  ASSERT_NO_FATAL_FAILURE(OpenPlanet(std::to_string(kPlanetOddFriendlyCode),
                                     {.environment = {{"LC_ALL", GetParam().locale}}}));
  EXPECT_TRUE(terminal_.WaitForText(73, 9, GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(Locales, FriendlyCodeGlyphs,
                         ::testing::Values(GlyphCase{"C.UTF-8", "\u00e9\u2588"},
                                           GlyphCase{"C", "e#"}));

}  // namespace
}  // namespace tarnwick::testing
