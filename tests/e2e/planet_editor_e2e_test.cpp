// The planet editor in a real terminal, on the demo game.
#include <gtest/gtest.h>

#include "game_dir.h"
#include "host_records.h"
#include "program_test.h"

namespace tarnwick::testing {
namespace {

using PlanetEditorEndToEnd = ProgramTest;

TEST_F(PlanetEditorEndToEnd, ShowsThePlanetAndWritesAChangeIntoTheFile) {
  ASSERT_NO_FATAL_FAILURE(OpenPlanet("7"));
  EXPECT_TRUE(terminal_.WaitForText(1, 9, "Planet     = 7"));
  EXPECT_EQ(terminal_.TextAt(1, 7, 15), "EDITING planets");
  EXPECT_EQ(terminal_.TextColoursAt(30, 9, 4), "CCFF");
  EXPECT_EQ(terminal_.TextAt(63, 13, 15), "-10  = Fighting");
  EXPECT_EQ(terminal_.TextColoursAt(70, 13, 8), "44444444");
  EXPECT_EQ(terminal_.BackgroundsAt(1, 13, 80), std::string(80, '1'));

  terminal_.Type("MI");
  ASSERT_TRUE(terminal_.WaitForText(1, 22, "EDITING MInes"));
  terminal_.Type("42");
  terminal_.Type(keys::kEnter);
  ASSERT_TRUE(terminal_.WaitForText(1, 22, "NEW VALUE 42"));
  EXPECT_EQ(terminal_.TextColoursAt(1, 22, 12), "222 22222 AA");
  const Bytes after = game_.Read("pdata.hst");
  const std::size_t mines = RecordStart(7, 85) + 7;
  EXPECT_EQ(after.at(mines), 42) << "written before it is confirmed";
  EXPECT_EQ(after.at(mines + 1), 0);

  terminal_.Type("x");
  ASSERT_TRUE(terminal_.WaitForText(1, 10, "MInes      = 42 "));
  ASSERT_NO_FATAL_FAILURE(BackToTheShell());
}

}  // namespace
}  // namespace tarnwick::testing
