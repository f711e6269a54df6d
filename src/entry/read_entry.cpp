#include "entry/read_entry.h"

#include "console/console.h"
#include "entry/legend.h"
#include "rules/entry_accepted.h"
#include "rules/entry_keys.h"

namespace tarnwick {

namespace {

// Reads the next key that a prompt takes: printable, Enter or Esc. Extended keys (both of
// their codes) and other control codes are dropped unseen.
std::uint8_t ReadPromptKey() {
  for (;;) {
    const std::uint8_t key = ReadKey();
    if (key == dos_key::kExtended) {
      // An extended key sends two codes; left unread, the second could pass for a typed letter, as
      // the up arrow's 72 would for "H".
      ReadKey();
      continue;
    }
    if (key == dos_key::kEnter || key == dos_key::kEsc || (key >= 32 && key <= 126)) return key;
  }
}

}  // namespace

std::optional<std::string> ReadEntry(RangeClass range_class, std::int16_t digits, EntryKind kind) {
  return ReadEntry(range_class, digits, kind, [&](const std::string& entry) {
    return EntryAccepted(entry, range_class, kind, digits);
  });
}

std::optional<std::string> ReadEntry(RangeClass range_class, std::int16_t digits, EntryKind kind,
                                     const std::function<bool(const std::string&)>& accepted) {
  for (;;) {
    std::string entry;
    MoveCursor(1, 23);
    WriteText("Enter option.");
    ClearToEndOfLine();
    DrawLegend(range_class, digits, kind);
    MoveCursor(15, 23);

    std::uint8_t key = 0;
    for (int counted = 0; counted < digits;) {
      key = static_cast<std::uint8_t>(UpperCaseKey(static_cast<char>(ReadPromptKey())));
      WriteChar(key);
      if (key == dos_key::kEsc || key == dos_key::kEnter) break;
      AddEntryKey(entry, static_cast<char>(key), kind);
      ++counted;
    }

    const bool cancelled = key == dos_key::kEsc;
    if (cancelled || accepted(entry)) {
      if (cancelled || kind == EntryKind::kAnyKey || entry == "-1") return std::nullopt;
      return entry;
    }
  }
}

std::optional<std::string> ReadEntry(const EntryPrompt& prompt) {
  return ReadEntry(prompt.range_class, prompt.digits, prompt.kind);
}

void WaitForKey() {
  ReadEntry(RangeClass::kKeyPause, 1, EntryKind::kAnyKey);
}

}  // namespace tarnwick
