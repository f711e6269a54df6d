#include "entry/entry_accepted.h"

#include "entry/parse_number.h"

namespace tarnwick {

namespace {

bool ClassRuleHolds(RangeClass range_class, std::int32_t n) {
  switch (range_class) {
    case 1:
      return n >= 1 && n <= 6;
    case 2:
      return n >= 1 && n <= 500;
    case 5:
      return n >= 1 && n <= 4;
    case 6:
      return n >= 1 && n <= 20;
    case 11:
      return n <= 100'000;
    case 12:
      return n <= 250'000;
    case 13:
      return n <= 100;
    case 14:
      return n <= 10;
    case 15:
      return n <= 106;
    default:
      return false;
  }
}

bool KindRuleHolds(EntryKind kind, std::int16_t digits, std::int32_t n) {
  if (kind == 5) return n >= 1 && n <= 11;
  if (kind != 1 || digits < 1 || digits > 5) return false;
  std::int32_t bound = 1;
  for (int i = 0; i < digits; ++i) bound *= 10;
  return n < bound;
}

}  // namespace

bool EntryAccepted(std::string_view text, RangeClass range_class, EntryKind kind,
                   std::int16_t digits) {
  const std::int32_t n = ParseNumber(text);
  if (kind == 0) return true;
  if (n >= 0) return kind == 8 || ClassRuleHolds(range_class, n) || KindRuleHolds(kind, digits, n);
  return kind == 7 || kind == 8;
}

}  // namespace tarnwick
