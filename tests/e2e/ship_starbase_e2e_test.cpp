// The ship and starbase editors in a real terminal, on the demo game.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game_dir.h"
#include "host_records.h"
#include "program_test.h"

namespace tarnwick::testing {
namespace {

class EditorsEndToEnd : public ProgramTest {
 protected:
  // From the main menu into an editor, its code prompt waiting.
  void Open(std::string_view option, std::string_view number, std::string_view code_legend) {
    ASSERT_NO_FATAL_FAILURE(StartAtMainMenu());
    terminal_.Type(option);
    ASSERT_TRUE(terminal_.WaitForText(65, 23, "[1-500]"));
    terminal_.Type(number);
    terminal_.Type(keys::kEnter);
    ASSERT_TRUE(terminal_.WaitForText(65, 23, code_legend));
  }

  // A component's name as its file holds it, found here on its own.
  std::string SpecName(const std::string& file, int record_size, int length, int number) const {
    const Bytes bytes = game_.Read(file);
    const auto start = static_cast<std::size_t>((number - 1) * record_size);
    return std::string(bytes.begin() + start, bytes.begin() + start + length);
  }
};

TEST_F(EditorsEndToEnd, ShowsAShipWithItsComponentsAndWritesAChange) {
  const Bytes ships = game_.Read("ship.hst");
  const std::size_t ship = RecordStart(1, 107);
  const std::string hull = SpecName("hullspec.dat", 60, 30, ships.at(ship + 19));
  const std::string engine = SpecName("engspec.dat", 66, 20, ships.at(ship + 17));
  ASSERT_NO_FATAL_FAILURE(Open("2", "1", "[Any 2 Keys]"));
  EXPECT_TRUE(terminal_.WaitForText(1, 7, "EDITING ships"));
  EXPECT_EQ(terminal_.TextAt(1, 9, 14), "Ship Num   = 1");
  EXPECT_EQ(terminal_.TextAt(43, 10, 30), hull);
  EXPECT_EQ(terminal_.TextAt(43, 13, 20), engine);
  EXPECT_EQ(terminal_.TextColoursAt(30, 13, 6), "CFFFFF");
  EXPECT_EQ(terminal_.TextAt(1, 11, 26), "X Loction  = *Not working*");

  terminal_.Type("CR");
  ASSERT_TRUE(terminal_.WaitForText(65, 23, "[0-99,999]"));
  terminal_.Type("123");
  terminal_.Type(keys::kEnter);
  ASSERT_TRUE(terminal_.WaitForText(1, 22, "NEW VALUE 123"));
  const Bytes after = game_.Read("ship.hst");
  EXPECT_EQ(after.at(ship + 41), 123) << "written before it is confirmed";
  EXPECT_EQ(after.at(ship + 42), 0);
  terminal_.Type("x");
  ASSERT_TRUE(terminal_.WaitForText(30, 14, "CRew       = 123 "));
  ASSERT_NO_FATAL_FAILURE(BackToTheShell());
}

TEST_F(EditorsEndToEnd, ShowsAStarbaseWithItsStorageAndWritesASlot) {
  ASSERT_NO_FATAL_FAILURE(Open("3", "1", "[Any 3 Keys]"));
  EXPECT_TRUE(terminal_.WaitForText(1, 7, "EDITING starbases"));
  EXPECT_EQ(terminal_.TextAt(1, 9, 14), "Starbase   = 1");
  EXPECT_EQ(terminal_.TextAt(1, 21, 6), "H10 = ");
  EXPECT_EQ(terminal_.TextAt(68, 21, 8), "TOrps10=");
  EXPECT_EQ(terminal_.TextColoursAt(68, 21, 8), "9C999CC9");

  terminal_.Type("H05");
  ASSERT_TRUE(terminal_.WaitForText(1, 22, "EDITING H05 Hull Type5"));
  terminal_.Type("7");
  terminal_.Type(keys::kEnter);
  ASSERT_TRUE(terminal_.WaitForText(1, 22, "NEW VALUE 7"));
  const Bytes after = game_.Read("bdata.hst");
  const std::size_t slot = RecordStart(1, 156) + 42;
  EXPECT_EQ(after.at(slot), 7);
  EXPECT_EQ(after.at(slot + 1), 0);
  terminal_.Type("x");
  ASSERT_TRUE(terminal_.WaitForText(1, 16, "H 5 = 7 "));
  ASSERT_NO_FATAL_FAILURE(BackToTheShell());
}

// The ship screen opens every component file, even for a ship that has no such part.
TEST_F(EditorsEndToEnd, AMissingEngineFileEndsTheProgramWithItsErrorNumber) {
  std::filesystem::remove(game_.Path() / "engspec.dat");
  ASSERT_NO_FATAL_FAILURE(StartAtMainMenu());
  terminal_.Type("2");
  ASSERT_TRUE(terminal_.WaitForText(65, 23, "[1-500]"));
  terminal_.Type("4");  // an unused ship, engine 0
  terminal_.Type(keys::kEnter);
  ASSERT_TRUE(terminal_.WaitForExit());
  EXPECT_EQ(terminal_.ExitCode(), 2) << "ENOENT";
  EXPECT_TRUE(terminal_.WaitUntil("the report on the normal screen", [&] {
    for (int row = 1; row <= 25; ++row) {
      if (terminal_.Row(row).starts_with("Runtime error 002 at open ENGSPEC.DAT")) return true;
    }
    return false;
  }));
}

}  // namespace
}  // namespace tarnwick::testing
