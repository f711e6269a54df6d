#include "entry/legend.h"

#include "console/console.h"
#include "entry/range_classes.h"

namespace tarnwick {

std::string LegendText(RangeClass range_class, std::int16_t digits, EntryKind kind) {
  std::string legend = "[";
  if (kind == 1 || kind == 2) legend += "0";
  if (kind == 4 || kind == 5) legend += "1";
  if (kind == 1 || kind == 2 || kind == 4 || kind == 5) legend += "-";
  if (kind == 0) legend += "Hit Any Key";
  if (kind == 5) legend += "b";
  if (kind == 7) legend += "Any 2 Keys";
  if (kind == 8) legend += "Any 3 Keys";
  if (kind == 1) {
    for (int nine = 1; nine <= digits; ++nine) {
      if (digits == 5 && nine == 3) legend += ",";
      legend += "9";
    }
  } else {
    // A kind 1 body already spells its whole range: the one-key engine type shows [0-9],
    // not a class ending glued onto it.
    if (const RangeClassRule* rule = FindRangeClassRule(range_class)) {
      legend += rule->legend_ending;
    }
  }
  legend += "]";
  return legend;
}

void DrawLegend(RangeClass range_class, std::int16_t digits, EntryKind kind) {
  MoveCursor(65, 23);
  ClearToEndOfLine();
  WriteText(LegendText(range_class, digits, kind));
}

}  // namespace tarnwick
