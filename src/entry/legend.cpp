#include "entry/legend.h"

#include "console/console.h"
#include "rules/range_classes.h"

namespace tarnwick {

namespace {

bool CountsFromZero(EntryKind kind) {
  return kind == EntryKind::kDigits || kind == EntryKind::kFromZero;
}

bool CountsFromOne(EntryKind kind) {
  return kind == EntryKind::kFromOne || kind == EntryKind::kRace;
}

// A run of nines, one for each key, with a comma before the third of five: "99,999".
std::string Nines(std::int16_t digits) {
  std::string nines;
  for (int nine = 1; nine <= digits; ++nine) {
    if (digits == 5 && nine == 3) nines += ",";
    nines += "9";
  }
  return nines;
}

}  // namespace

std::string LegendText(RangeClass range_class, std::int16_t digits, EntryKind kind) {
  std::string legend = "[";
  if (CountsFromZero(kind)) legend += "0";
  if (CountsFromOne(kind)) legend += "1";
  if (CountsFromZero(kind) || CountsFromOne(kind)) legend += "-";
  if (kind == EntryKind::kAnyKey) legend += "Hit Any Key";
  if (kind == EntryKind::kRace) legend += "b";
  if (kind == EntryKind::kCodeText) legend += "Any 2 Keys";
  if (kind == EntryKind::kAnyText) legend += "Any 3 Keys";
  if (kind == EntryKind::kDigits) {
    legend += Nines(digits);
  } else if (const RangeClassRule* rule = FindRangeClassRule(range_class)) {
    // A kDigits body already spells its whole range: the one-key engine type shows [0-9],
    // not a class ending glued onto it.
    legend += rule->legend_ending;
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
