#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "records/entry_types.h"

namespace tarnwick {

// The "Enter option." prompt on row 23: reads up to digits keys (fewer on Enter) until the
// text is accepted. Returns the text, letters upper-cased, or nothing when the user pressed
// Esc or typed "-1", which asks the same: to go back.
std::optional<std::string> ReadEntry(RangeClass range_class, std::int16_t digits, EntryKind kind);
std::optional<std::string> ReadEntry(const EntryPrompt& prompt);
// The same prompt with a rule of its own in place of the prompt's: what a field takes.
std::optional<std::string> ReadEntry(RangeClass range_class, std::int16_t digits, EntryKind kind,
                                     const std::function<bool(const std::string&)>& accepted);

// The [Hit Any Key] pause: waits for a printable key, Enter or Esc.
void WaitForKey();

}  // namespace tarnwick
