// DOS text colours on a terminal of 16, 8 or no colours.
#pragma once

namespace tarnwick {

enum class ColourDepth { kNone, kEight, kSixteen };

// What the terminal offers: 16 colours need 128 pairs, 8 colours 64.
ColourDepth DepthFor(bool has_colours, int colours, int pairs);

// DOS numbers colours blue-green-red from the low bit, ANSI red-green-blue: swap bits 0
// and 2. Bit 3 (bright) stays, so DOS 9 light blue is ANSI 12.
int AnsiColour(int dos_colour);

// How one cell is drawn: a colour pair and whether bright text needs the bold attribute.
struct CellStyle {
  int pair = 0;
  bool bold = false;
  bool operator==(const CellStyle&) const = default;
};

// Light grey on black, the DOS default, takes pair 0, which curses keeps as white on black.
// That leaves the 63 other pairs of an 8-colour terminal for the rest.
CellStyle StyleFor(int text_colour, int background, ColourDepth depth);

// The number of colour pairs a depth uses, pair 0 among them.
int PairsUsed(ColourDepth depth);

struct PairColours {
  int text = 0;  // ANSI
  int background = 0;
  bool operator==(const PairColours&) const = default;
};
// The ANSI colours to give a pair from 0 to PairsUsed - 1.
PairColours ColoursOfPair(int pair, ColourDepth depth);

}  // namespace tarnwick
