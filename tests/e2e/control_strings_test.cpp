// Strings a terminal sends of its own accord (answers to queries, pasted control strings):
// OSC, DCS and APC, read to their end and dropped whole wherever a key is read. Nothing of
// them is typed, and the program writes nothing in answer to them.
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "console/key_translation.h"
#include "program_test.h"

namespace tarnwick::testing {
namespace {

// Where a key is read: one that takes a single key, one with part of an entry typed, a pause.
enum class Place { kMainMenu, kRecordPrompt, kPause };

struct StringCase {
  const char* what;
  std::vector<std::string> parts;  // each read by the program before the next is sent
  TerminalOptions options{};
};

struct PlaceAndString {
  Place place;
  StringCase string;
};
std::string NameOf(const PlaceAndString& c) {
  constexpr std::string_view kPlaces[] = {"AtTheMainMenu", "AtARecordPrompt", "AtAPause"};
  return c.string.what + std::string(kPlaces[static_cast<int>(c.place)]);
}
void PrintTo(const PlaceAndString& c, std::ostream* out) {
  *out << NameOf(c);
}

// Split strings wait on the program between their parts, which takes longer than the default
// Esc delay on a busy machine.
const TerminalOptions kPatientReader = {.environment = {{"ESCDELAY", "3000"}}};
// With the longest delay, only the bound ends a string within a test's wait.
const TerminalOptions kNoDelayEnds = {.environment = {{"ESCDELAY", "10000"}}};
// Longer than the default Esc delay by far.
constexpr int kSettleMs = 400;

// Exactly as long as the bound lets a string be: were it one key shorter, a 1 would be typed;
// one longer, the next key would be taken into the string.
std::string ToTheBound() {
  return "\x1b]0;" + std::string(UnknownSequence::kLongestSequence - 3, '1');
}

const StringCase kStrings[] = {
    {"OscTitleEndedByBel", {"\x1b]0;x 1\x07"}},
    {"OscColourAnswerEndedBySt", {"\x1b]11;rgb:1a1a/2b2b/3c3c\x1b\\"}},
    {"DcsStatusAnswer", {"\x1bP1$r0;1m\x1b\\"}},
    {"ApcGraphicsAnswer", {"\x1b_Gi=31;OK\x1b\\"}},
    {"OscSplitInItsText", {"\x1b]11;rgb:1a", "1a/2b2b/3c3c\x07"}, kPatientReader},
    {"DcsSplitInItsSt", {"\x1bP1$r0;1m\x1b", "\\"}, kPatientReader},
    {"ApcSplitAfterItsIntroducer", {"\x1b_", "Gi=31;OK\x1b\\"}, kPatientReader},
    {"OscIn8BitForm",
     {"\xc2\x9d"
      "0;x 1\xc2\x9c"}},
    // Ended by the Esc delay, which passes before the next keys come.
    {"OscNeverEnded", {"\x1b]0;turn 1"}},
    {"OscAsLongAsTheBound", {ToTheBound()}, kNoDelayEnds},
};

std::vector<PlaceAndString> AtEveryPlace() {
  std::vector<PlaceAndString> cases;
  for (const Place place : {Place::kMainMenu, Place::kRecordPrompt, Place::kPause}) {
    for (const StringCase& string : kStrings) cases.push_back({place, string});
  }
  return cases;
}

class ControlString : public ProgramTest, public ::testing::WithParamInterface<PlaceAndString> {
 protected:
  void GoTo(Place place, const TerminalOptions& options) {
    switch (place) {
      case Place::kMainMenu:
        ASSERT_NO_FATAL_FAILURE(StartAtMainMenu(options));
        break;
      case Place::kRecordPrompt:
        ASSERT_NO_FATAL_FAILURE(StartAtTheRecordPromptWithOneTyped(options));
        break;
      case Place::kPause:
        ASSERT_NO_FATAL_FAILURE(StartAtMainMenu(options));
        terminal_.Type("5");
        ASSERT_TRUE(terminal_.WaitForText(65, 23, "[1-4]"));
        terminal_.Type("4");
        ASSERT_TRUE(terminal_.WaitForText(65, 23, "[Hit Any Key]"));
        break;
    }
  }

  // The keys that come next are taken as they would be without the string.
  void ExpectNextKeysTaken(Place place) {
    switch (place) {
      case Place::kMainMenu:
        terminal_.Type("1");
        EXPECT_TRUE(terminal_.WaitForText(1, 7, "EDITING planets."));
        EXPECT_TRUE(terminal_.WaitForRow(23, "Enter option." + Spaces(51) + "[1-500]"));
        break;
      case Place::kRecordPrompt:
        terminal_.Type("3");
        terminal_.Type(keys::kEnter);
        EXPECT_TRUE(terminal_.WaitForText(1, 9, "Planet     = 13 "));
        break;
      case Place::kPause:
        terminal_.Type("x");
        EXPECT_TRUE(terminal_.WaitForText(1, 7, "SPECIAL MENU"));
        EXPECT_TRUE(terminal_.WaitForText(65, 23, "[1-4]"));
        break;
    }
  }
};

TEST_P(ControlString, IsDroppedWhole) {
  const StringCase& string = GetParam().string;
  ASSERT_NO_FATAL_FAILURE(GoTo(GetParam().place, string.options));
  ASSERT_TRUE(terminal_.WaitForInputTaken());
  terminal_.Pause(50);  // the last frame is in
  const std::size_t written = terminal_.Output().size();

  for (const std::string& part : string.parts) {
    terminal_.Type(part);
    ASSERT_TRUE(terminal_.WaitForInputTaken());
  }
  terminal_.Pause(kSettleMs);
  // A key typed would have been echoed, or would have ended the pause.
  EXPECT_EQ(terminal_.Output().substr(written), "") << "written in answer to the string";
  ASSERT_NO_FATAL_FAILURE(ExpectNextKeysTaken(GetParam().place));
  EXPECT_FALSE(terminal_.Exited());
}

INSTANTIATE_TEST_SUITE_P(Strings, ControlString, ::testing::ValuesIn(AtEveryPlace()),
                         [](const auto& info) { return NameOf(info.param); });

}  // namespace
}  // namespace tarnwick::testing
