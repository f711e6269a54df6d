// Escape sequences that no key of the program stands for: one key each, dropped whole,
// never an Esc with the rest typed after it.
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "program_test.h"

namespace tarnwick::testing {
namespace {

using UnknownSequences = ProgramTest;

TEST_F(UnknownSequences, AltAAtThePlanetCodePromptStaysInTheEditor) {
  ASSERT_NO_FATAL_FAILURE(OpenPlanet("7"));
  terminal_.Type(
      "\x1b"
      "a");
  ASSERT_TRUE(terminal_.WaitForInputTaken());
  // Had the a been typed, MI would not be the code.
  terminal_.Type("MI");
  EXPECT_TRUE(terminal_.WaitForText(1, 22, "EDITING MInes"));
}

TEST_F(UnknownSequences, Csi29TildeAtTheMainMenuDoesNotEndTheProgram) {
  ASSERT_NO_FATAL_FAILURE(StartAtMainMenu());
  terminal_.Type("\x1b[29~");
  ASSERT_TRUE(terminal_.WaitForInputTaken());
  terminal_.Type("1");
  EXPECT_TRUE(terminal_.WaitForText(1, 7, "EDITING planets."));
  EXPECT_TRUE(terminal_.WaitForCursor(15, 23));
  EXPECT_FALSE(terminal_.Exited());
}

// A control key inside a sequence is a key of its own, as it is to the terminal.
TEST_F(UnknownSequences, EnterThatCutsASequenceShortStillEndsTheEntry) {
  ASSERT_NO_FATAL_FAILURE(StartAtMainMenu());
  terminal_.Type("1");
  ASSERT_TRUE(terminal_.WaitForText(65, 23, "[1-500]"));
  terminal_.Type("7\x1b[\r");
  EXPECT_TRUE(terminal_.WaitForText(1, 9, "Planet     = 7"));
}

struct SequenceCase {
  const char* what;
  std::string_view bytes;
};
void PrintTo(const SequenceCase& c, std::ostream* out) {
  *out << c.what;
}

class UnknownSequenceAtARecordPrompt : public ProgramTest,
                                       public ::testing::WithParamInterface<SequenceCase> {};

// Had the sequence been read as Esc, the 1 would be an option of the main menu; had any of
// its bytes counted, the echo would show more than the 1.
TEST_P(UnknownSequenceAtARecordPrompt, IsDroppedWhole) {
  ASSERT_NO_FATAL_FAILURE(StartAtMainMenu());
  terminal_.Type("1");
  ASSERT_TRUE(terminal_.WaitForText(65, 23, "[1-500]"));
  terminal_.Type(GetParam().bytes);
  ASSERT_TRUE(terminal_.WaitForInputTaken());
  terminal_.Type("1");
  EXPECT_TRUE(terminal_.WaitForRow(23, "Enter option. 1" + Spaces(49) + "[1-500]"));
  EXPECT_EQ(terminal_.Row(7), "EDITING planets.");
}

INSTANTIATE_TEST_SUITE_P(Sequences, UnknownSequenceAtARecordPrompt,
                         ::testing::Values(SequenceCase{"F13", "\x1b[25~"},
                                           SequenceCase{"F20", "\x1b[34~"},
                                           SequenceCase{"F13WithCtrl", "\x1b[25;5~"},
                                           SequenceCase{"Alt2",
                                                        "\x1b"
                                                        "2"},
                                           SequenceCase{"AltEnter", "\x1b\r"},
                                           SequenceCase{"AltUpAsRxvtSendsIt", "\x1b\x1b[A"},
                                           SequenceCase{"FocusIn", "\x1b[I"},
                                           SequenceCase{"FocusOut", "\x1b[O"},
                                           SequenceCase{"DeviceAttributesAnswer", "\x1b[?62;22c"}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace tarnwick::testing
