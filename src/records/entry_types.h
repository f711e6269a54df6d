// The small numbers that select a prompt's legend, its number of keys and what it accepts,
// by name. The values are the ones the legends and rules are written in.
#pragma once

#include <cstdint>

namespace tarnwick {

// Which range a prompt's legend ends with and which numbers it accepts by itself.
enum class RangeClass : std::int16_t {
  kKeyPause = 0,       // none: the pauses that wait for a key
  kMenuOption = 1,     // 1 to 6
  kRecordNumber = 2,   // 1 to 500
  kFieldCode = 3,      // none: the editors' code prompts
  kNoRange = 4,        // none: the kind and the digit count decide
  kSpecialOption = 5,  // 1 to 4
  kListSlot = 6,       // 1 to 20
  kUpTo100000 = 11,
  kUpTo250000 = 12,
  kUpTo100 = 13,
  kUpTo10 = 14,
  kUpTo106 = 15,
};

// How a prompt reads its keys and what its legend begins with.
enum class EntryKind : std::int16_t {
  kAnyKey = 0,    // a pause: any key, and the entry counts as cancelled
  kDigits = 1,    // 0 up to as many nines as the digit count
  kFromZero = 2,  // 0 up to the class's bound
  kFromOne = 4,   // 1 up to the class's bound
  kRace = 5,      // 1 to 11; the keys A and B stand for 10 and 11
  kCodeText = 7,  // any text that is not a number of 0 or more
  kAnyText = 8,   // any text
  // The command line's own, for fields no prompt asks for.
  kInRange = 9,     // a number, signed, from the field's lowest to its highest
  kGlyphs = 10,     // CP437 glyphs, case kept, none that stands for a control code: a name
  kUntouched = 11,  // nothing: bytes shown and never written
  kPassword = 12    // a password of 1 to 10 printable ASCII characters, or none
};

inline bool IsTextKind(EntryKind kind) {
  return kind == EntryKind::kCodeText || kind == EntryKind::kAnyText || kind == EntryKind::kGlyphs;
}

// The three numbers one prompt is asked with.
struct EntryPrompt {
  RangeClass range_class;
  std::int16_t digits;
  EntryKind kind;
};

}  // namespace tarnwick
