/*
 * Checks how DOS colours become terminal colours, pairs and bold. The depth is chosen first from
 * what the terminal offers, and then decides the style of each cell.
 */
#include "console/colour_map.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

TEST(ColourMapTest, DosColoursSwapRedAndBlueForAnsi) {
  // DOS keeps blue in bit 0 and red in bit 2, ANSI the other way round: 1 becomes 4, 3 becomes 6,
  // and 9 becomes 12 with its bright bit kept.
  const int kAnsi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int dos = 0; dos < 16; ++dos) EXPECT_EQ(AnsiColour(dos), kAnsi[dos]) << "DOS " << dos;
}

struct DepthCase {
  bool has_colours;
  int colours;
  int pairs;
  ColourDepth depth;
};

TEST(ColourMapTest, DepthFallsBackFromSixteenToEightToNone) {
  // Sixteen text colours on eight backgrounds need 128 pairs, eight need 64; one pair fewer drops
  // a depth.
  const DepthCase kCases[] = {
      {true, 256, 65536, ColourDepth::kSixteen}, {true, 16, 128, ColourDepth::kSixteen},
      {true, 16, 127, ColourDepth::kEight},      {true, 8, 64, ColourDepth::kEight},
      {true, 8, 63, ColourDepth::kNone},         {true, 2, 2, ColourDepth::kNone},
      {false, 256, 65536, ColourDepth::kNone},
  };
  for (const DepthCase& c : kCases) {
    EXPECT_EQ(DepthFor(c.has_colours, c.colours, c.pairs), c.depth)
        << c.colours << " colours, " << c.pairs << " pairs";
  }
}

// Every cell must get a pair the depth allocates, holding the cell's own colours.
TEST(ColourMapTest, EachColourCombinationGetsAPairWithItsColours) {
  for (ColourDepth depth : {ColourDepth::kSixteen, ColourDepth::kEight}) {
    for (int background = 0; background < 8; ++background) {
      for (int text = 0; text < 16; ++text) {
        const CellStyle style = StyleFor(text, background, depth);
        const bool sixteen = depth == ColourDepth::kSixteen;
        SCOPED_TRACE(::testing::Message() << (sixteen ? "16" : "8") << " colours, text " << text
                                          << " on " << background);
        ASSERT_GE(style.pair, 0);
        ASSERT_LT(style.pair, PairsUsed(depth));
        // With eight colours, text 12 loses its bright bit and becomes 4, ANSI 1; bold stands in
        // for that bit.
        const PairColours expected{AnsiColour(sixteen ? text : text & 7), AnsiColour(background)};
        EXPECT_EQ(ColoursOfPair(style.pair, depth), expected);
        EXPECT_EQ(style.bold, !sixteen && text >= 8);
      }
    }
  }
}

TEST(ColourMapTest, WithoutColoursBrightTextIsBold) {
  // Pair 0 serves for all colours here, and only text from 8 up is bold.
  EXPECT_EQ(StyleFor(15, 1, ColourDepth::kNone), (CellStyle{0, true}));
  EXPECT_EQ(StyleFor(7, 1, ColourDepth::kNone), (CellStyle{0, false}));
  EXPECT_EQ(StyleFor(12, 0, ColourDepth::kNone), (CellStyle{0, true}));
}

}  // namespace
}  // namespace tarnwick
