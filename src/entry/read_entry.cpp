#include "entry/read_entry.h"

#include "console/console.h"
#include "entry/entry_accepted.h"
#include "entry/legend.h"

namespace tarnwick {

namespace {

constexpr std::size_t kMaxEntryLength = 10;

// Reads the next key that a prompt takes: printable, Enter or Esc. Extended keys (both of
// their codes) and other control codes are dropped unseen.
std::uint8_t ReadPromptKey() {
  for (;;) {
    const std::uint8_t key = ReadKey();
    if (key == dos_key::kExtended) {
      ReadKey();
      continue;
    }
    if (key == dos_key::kEnter || key == dos_key::kEsc || (key >= 32 && key <= 126)) return key;
  }
}

}  // namespace

std::string ReadEntry(RangeClass range_class, std::int16_t digits, EntryKind kind) {
  for (;;) {
    std::string entry;
    MoveCursor(1, 23);
    WriteText("Enter option.");
    ClearToEndOfLine();
    DrawLegend(range_class, digits, kind);
    MoveCursor(15, 23);

    std::uint8_t key = 0;
    for (int counted = 0; counted < digits;) {
      key = ReadPromptKey();
      if (key >= 'a' && key <= 'z') key = static_cast<std::uint8_t>(key - 'a' + 'A');
      WriteChar(key);
      if (key == dos_key::kEsc || key == dos_key::kEnter) break;
      if (entry.size() < kMaxEntryLength) entry += static_cast<char>(key);
      if (kind == 5 && key == 'A') entry = "10";
      if (kind == 5 && key == 'B') entry = "11";
      ++counted;
    }

    const bool cancelled = key == dos_key::kEsc;
    if (cancelled || EntryAccepted(entry, range_class, kind, digits)) {
      return kind == 0 || cancelled ? "-1" : entry;
    }
  }
}

}  // namespace tarnwick
