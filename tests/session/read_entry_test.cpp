// The one prompt through which everything is typed.
#include "entry/read_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "prompt_numbers.h"
#include "screen_text.h"
#include "session.h"

namespace tarnwick {
namespace {

using testing::Class;
using testing::DumpScreen;
using testing::Kind;
using testing::RunSession;
using testing::TextAt;

// Runs one ReadEntry on the keys; the result, or "(script ended)" when it still waits.
// Esc, and "-1" typed, give no entry, shown here as "-1".
std::string Entry(ScriptedKeys keys, int range_class, std::int16_t digits, int kind) {
  // This text survives only if ReadEntry never returns, which tells a prompt still waiting apart
  // from one that gave no entry. The script is taken by value, so a case's own keys stay unused.
  std::string result = "(script ended)";
  RunSession(keys,
             [&] { result = ReadEntry(Class(range_class), digits, Kind(kind)).value_or("-1"); });
  return result;
}

TEST(ReadEntry, DrawsThePromptAndLegendOnRow23) {
  ScriptedKeys keys;
  RunSession(keys, [] {
    MoveCursor(1, 23);
    // The old text runs from column 1 to 68 and so reaches under the legend at 65. The expected
    // row is blank from column 14 to 64 and from 72 to 80, which holds only if the prompt clears
    // the row first.
    WriteText("left over from before, reaching far to the right of the screen......");
    ReadEntry(Class(2), 3, Kind(4));
  });
  EXPECT_EQ(TextAt(console.screen, 1, 23, 80),
            "Enter option." + std::string(51, ' ') + "[1-500]" + std::string(9, ' '));
  EXPECT_EQ(console.screen.CursorColumn(), 15);
  EXPECT_EQ(console.screen.CursorRow(), 23);
}

TEST(ReadEntry, EchoesInTheColourInForceAndUpperCasesLetters) {
  ScriptedKeys keys("ra");
  std::string result;
  RunSession(keys, [&] {
    // Colour 14 reads back as the hexadecimal digit E. The sixteen columns checked cover the
    // prompt, the gap and both echoed letters, so none of them may switch to a colour of its own.
    SetTextColour(14);
    result = ReadEntry(Class(3), 2, Kind(7)).value_or("-1");
  });
  EXPECT_EQ(result, "RA");
  EXPECT_EQ(TextAt(console.screen, 15, 23, 2), "RA");
  EXPECT_EQ(testing::ColoursAt(console.screen, 1, 23, 16), std::string(16, 'E'));
}

struct EntryCase {
  const char* what;
  ScriptedKeys keys;
  int range_class;
  // The entry ends by itself at this many keys; Enter is needed only for a shorter one.
  std::int16_t digits;
  int kind;
  std::string expected;
};

class ReadEntryCases : public ::testing::TestWithParam<EntryCase> {};

TEST_P(ReadEntryCases, ReturnsWhatThePromptTakes) {
  const EntryCase& c = GetParam();
  EXPECT_EQ(Entry(c.keys, c.range_class, c.digits, c.kind), c.expected) << c.what;
}

ScriptedKeys Keys(const std::string& typed) {
  return ScriptedKeys(typed);
}

// A refused entry starts over and later keys belong to the next try: "501499" is refused at 501
// and returns 499. A one-key prompt judges each key alone, so "0c7" gives two refusals and then 7.
// The text comes back as typed apart from upper-casing, which is why " 7" keeps its blank, while
// kind 5 turns its letters into "10" and "11".
INSTANTIATE_TEST_SUITE_P(
    Prompts, ReadEntryCases,
    ::testing::Values(
        EntryCase{"third key ends the entry", Keys("123"), 2, 3, 4, "123"},
        EntryCase{"Enter ends it early", Keys("5\r"), 2, 3, 4, "5"},
        EntryCase{"Esc cancels", ScriptedKeys("1").Esc(), 2, 3, 4, "-1"},
        EntryCase{"Esc cancels before any key", ScriptedKeys().Esc(), 3, 2, 7, "-1"},
        EntryCase{"blank then 7 is a number", Keys(" 7\r"), 2, 3, 4, " 7"},
        EntryCase{"7 then blank is refused", Keys("7 \r12\r"), 2, 3, 4, "12"},
        EntryCase{"record 0 refused", Keys("0\r9\r"), 2, 3, 4, "9"},
        EntryCase{"record 501 refused", Keys("501499"), 2, 3, 4, "499"},
        EntryCase{"Enter alone at a code prompt", Keys("\r"), 3, 2, 7, ""},
        EntryCase{"Enter alone at a number prompt is refused", Keys("\r5\r"), 2, 3, 4, "5"},
        EntryCase{"two digits at a code prompt are refused", Keys("12RA"), 3, 2, 7, "RA"},
        EntryCase{"a single letter at a code prompt", Keys("R\r"), 3, 2, 7, "R"},
        EntryCase{"a negative number at a code prompt", Keys("-5"), 3, 2, 7, "-5"},
        EntryCase{"minus one typed is Esc's result", Keys("-1"), 3, 2, 7, "-1"},
        EntryCase{"kind 5: a is 10", Keys("a"), 4, 1, 5, "10"},
        EntryCase{"kind 5: B is 11", Keys("B"), 4, 1, 5, "11"},
        EntryCase{"kind 5: 0 and c are refused", Keys("0c7"), 4, 1, 5, "7"},
        EntryCase{"slot 0 refused though the legend shows it", Keys("0\r20"), 6, 2, 2, "20"},
        EntryCase{"engine type takes one key", Keys("9"), 14, 1, 1, "9"},
        EntryCase{"a pause gives -1 for any key", Keys("x"), 0, 1, 0, "-1"},
        EntryCase{"a pause ends on Enter", Keys("\r"), 0, 1, 0, "-1"},
        EntryCase{"three keys at a friendly-code prompt", Keys("a1!"), 4, 3, 8, "A1!"},
        EntryCase{"extended keys, Backspace and Tab do nothing",
                  ScriptedKeys()
                      .Extended(dos_key::kUp)
                      .Key(dos_key::kBackspace)
                      .Extended(dos_key::kF1 + 9)
                      .Key(dos_key::kTab)
                      .Type("4")
                      .Extended(dos_key::kDelete)
                      .Type("2")
                      .Key(127)
                      .Key(200)
                      .Enter(),
                  2, 3, 4, "42"},
        EntryCase{"an arrow does not end a pause",
                  ScriptedKeys().Extended(dos_key::kLeft).Extended(dos_key::kHome), 0, 1, 0,
                  "(script ended)"}));

TEST(ReadEntry, RefusedEntryRedrawsThePromptWithNothingTyped) {
  ScriptedKeys keys("50");
  // The third digit makes 501, one past the legend's limit. The prompt is redrawn with columns 15
  // to 17 blank and the cursor back at 15, waiting for a new first key.
  keys.Type("1");
  RunSession(keys, [] { ReadEntry(Class(2), 3, Kind(4)); });
  EXPECT_EQ(TextAt(console.screen, 1, 23, 20), "Enter option.       ")
      << DumpScreen(console.screen);
  EXPECT_EQ(console.screen.CursorColumn(), 15);
}

TEST(ReadEntry, EscIsEchoedAsItsGlyph) {
  ScriptedKeys keys("4");
  keys.Esc();
  RunSession(keys, [] { ReadEntry(Class(2), 3, Kind(4)); });
  // Character 27 has a picture in the DOS character set, so it takes a cell of its own at column
  // 16, right after the 4.
  EXPECT_EQ(TextAt(console.screen, 15, 23, 2), "4\x1b");
}

TEST(ReadEntry, EnterIsEchoedAsAReturnToColumnOne) {
  ScriptedKeys keys("5\r");
  RunSession(keys, [] { ReadEntry(Class(2), 3, Kind(4)); });
  // A carriage return moves the cursor to column 1 without changing the row. It leaves no glyph
  // either, so the cell after the 5 stays blank.
  EXPECT_EQ(console.screen.CursorColumn(), 1);
  EXPECT_EQ(console.screen.CursorRow(), 23);
  EXPECT_EQ(TextAt(console.screen, 15, 23, 2), "5 ");
}

}  // namespace
}  // namespace tarnwick
