/*
 * Turns DOS colours into curses colour pairs and bold flags, and pairs back into ANSI colours.
 * StyleFor and ColoursOfPair share one numbering, background times the count of text colours plus
 * the text colour, then flipped, so a change to one needs the same change in the other.
 */
#include "console/colour_map.h"

namespace tarnwick {
namespace {

constexpr int kBackgrounds = 8;
// Flipping the low three bits sends light grey on black (7 on 0) to pair 0.
constexpr int kDefaultFlip = 7;

int TextColours(ColourDepth depth) {
  return depth == ColourDepth::kSixteen ? 16 : 8;
}

}  // namespace

ColourDepth DepthFor(bool has_colours, int colours, int pairs) {
  if (!has_colours) return ColourDepth::kNone;
  if (colours >= 16 && pairs >= PairsUsed(ColourDepth::kSixteen)) return ColourDepth::kSixteen;
  if (colours >= 8 && pairs >= PairsUsed(ColourDepth::kEight)) return ColourDepth::kEight;
  return ColourDepth::kNone;
}

int AnsiColour(int dos_colour) {
  return (dos_colour & 0b1010) | ((dos_colour & 1) << 2) | ((dos_colour >> 2) & 1);
}

CellStyle StyleFor(int text_colour, int background, ColourDepth depth) {
  const bool bright = text_colour >= 8;
  switch (depth) {
    case ColourDepth::kNone:
      return CellStyle{0, bright};
    case ColourDepth::kEight:
      return CellStyle{(background * 8 + (text_colour & 7)) ^ kDefaultFlip, bright};
    case ColourDepth::kSixteen:
      return CellStyle{(background * 16 + text_colour) ^ kDefaultFlip, false};
  }
  return CellStyle{};
}

int PairsUsed(ColourDepth depth) {
  return depth == ColourDepth::kNone ? 1 : TextColours(depth) * kBackgrounds;
}

PairColours ColoursOfPair(int pair, ColourDepth depth) {
  // The same flip undoes itself. With 16 colours, 12 on 1 is 28, stored as pair 27; here 27
  // becomes 28 again, and 28 % 16 = 12 and 28 / 16 = 1 give ANSI 9 on 4.
  const int index = pair ^ kDefaultFlip;
  const int text_colours = TextColours(depth);
  return PairColours{AnsiColour(index % text_colours), AnsiColour(index / text_colours)};
}

}  // namespace tarnwick
