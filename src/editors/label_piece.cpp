/*
 * Writes a label's pieces one after another from the cursor, leaving the last written colour set.
 */
#include "editors/label_piece.h"

#include "console/console.h"

namespace tarnwick {

void WriteLabel(const Label& label) {
  for (const LabelPiece& piece : label) {
    // Skipped before its colour is set, so an empty piece changes nothing.
    if (piece.text.empty()) continue;
    SetTextColour(piece.colour);
    WriteText(piece.text);
  }
}

}  // namespace tarnwick
