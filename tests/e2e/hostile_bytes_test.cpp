// A ship whose name, friendly code and hull name hold escape sequences, C1 controls, a tab,
// line ends and high bytes: on the screen they are glyphs, and nothing of them steers the
// terminal.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "control_free.h"
#include "demo_game/landmarks.h"
#include "host_records.h"
#include "odd_values.h"
#include "program_test.h"

namespace tarnwick::testing {
namespace {

struct LocaleCase {
  const char* locale;
  // The cells of the name (up to its line ends), the friendly code and the hull name.
  std::string name;
  std::string friendly_code;
  std::string hull;
};
void PrintTo(const LocaleCase& c, std::ostream* out) {
  *out << "LC_ALL=" << c.locale;
}

// ESC is a left arrow, 0x9B a cent sign, a tab a ring, 0xFF a no-break space; the bell rings.
const LocaleCase kUtf8 = {
    "C.UTF-8",
    "\u2190]0;OWNED\u2190[2J\u00a2\u25cb\u00c7\u00a0",
    "\u2190]\u00a2",
    "\u2190]2;HULL\u2190\\\u2190[5;5H\u00a231m\u2190P\u2190_\u00c9\u00a5\u0192\u25cb\u00a0",
};
const LocaleCase kAscii = {
    "C",
    "<]0;OWNED<[2JcoC ",
    "<]c",
    "<]2;HULL<\\<[5;5Hc31m<P<_EYfo ",
};

class HostileBytes : public ProgramTest, public ::testing::WithParamInterface<LocaleCase> {};

TEST_P(HostileBytes, ShowAsGlyphsAndNeverReachTheTerminalRaw) {
  const LocaleCase& c = GetParam();
  PutHostileCodeAndHull(game_.Path());
  ASSERT_NO_FATAL_FAILURE(StartAtMainMenu({.environment = {{"LC_ALL", c.locale}}}));
  terminal_.Type("2");
  ASSERT_TRUE(terminal_.WaitForText(65, 23, "[1-500]"));
  terminal_.Type(std::to_string(demo::kShipHostileName));
  terminal_.Type(keys::kEnter);
  ASSERT_TRUE(terminal_.WaitForText(65, 23, "[Any 2 Keys]"));

  EXPECT_TRUE(terminal_.WaitForText(43, 9, c.name));
  EXPECT_EQ(terminal_.TextAt(43, 12, 3), c.friendly_code);
  EXPECT_EQ(terminal_.TextAt(43, 10, 29), c.hull);
  // The line ends act as the console makes them, and the fields drawn after them are in place.
  EXPECT_EQ(terminal_.TextAt(1, 9, 16), "Ship Num   = 10 ");
  EXPECT_EQ(terminal_.TextAt(30, 9, 13), "Name       = ");
  EXPECT_EQ(terminal_.TextAt(1, 10, 13), "Ship Type  = ");
  EXPECT_EQ(terminal_.TextAt(30, 10, 13), "Type Name  = ");
  EXPECT_EQ(terminal_.TextAt(1, 14, 13), "FUel       = ");
  EXPECT_EQ(terminal_.Row(1), "");
  EXPECT_EQ(terminal_.Row(2), Spaces(27) + "T A R N W I C K.");
  EXPECT_EQ(terminal_.Bells(), 1);

  EXPECT_EQ(terminal_.TitlesSet(), 0);
  EXPECT_TRUE(SafeForTheTerminal(terminal_.Output(), c.locale == std::string("C")));

  // The journal names the old friendly code by its glyphs, whatever the locale.
  terminal_.Type("FL");
  ASSERT_TRUE(terminal_.WaitForText(65, 23, "[Any 3 Keys]"));
  terminal_.Type("abc");
  ASSERT_TRUE(terminal_.WaitForText(1, 22, "NEW VALUE ABC"));
  const std::string position = std::to_string(RecordStart(demo::kShipHostileName, 107) + 4);
  const Bytes journal = game_.Read("tarnwick.log");
  const std::string journal_text(journal.begin(), journal.end());
  EXPECT_NE(journal_text.find("\nfield\t1\tship.hst\t10\tFL\tFLC\t" + position +
                              "\t3\t1b5d9b\t414243\t\u2190]\u00a2\tABC\ncommit\t1\t"),
            std::string::npos)
      << journal_text;
  EXPECT_TRUE(FreeOfControls(journal_text, true)) << journal_text;
  terminal_.Type("x");
  ASSERT_TRUE(terminal_.WaitForText(43, 12, "ABC"));

  terminal_.PressEsc();
  ASSERT_TRUE(terminal_.WaitForText(65, 23, "[1-6]"));
  terminal_.PressEsc();
  ASSERT_TRUE(terminal_.WaitForExit());
  EXPECT_EQ(terminal_.ExitCode(), 0);
  EXPECT_EQ(terminal_.TitlesSet(), 0);
  EXPECT_TRUE(SafeForTheTerminal(terminal_.Output(), c.locale == std::string("C")));
  EXPECT_TRUE(SameModes(terminal_.ModesAtStart(), terminal_.ModesNow()));
}

INSTANTIATE_TEST_SUITE_P(Locales, HostileBytes, ::testing::Values(kUtf8, kAscii),
                         [](const auto& info) { return info.index == 0 ? "Utf8" : "C"; });

}  // namespace
}  // namespace tarnwick::testing
