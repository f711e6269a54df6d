// What a typed value writes into a field: checked by the field's rule once, and given as the
// bytes it writes, so no later hand parses it again.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "records/record_layout.h"

namespace tarnwick {

// A value a field's rule accepted: the field's whole width of new bytes.
struct FieldValue {
  std::vector<std::uint8_t> bytes;
};

// The largest number a field of this width holds: the game's words are signed, so a larger
// one would read back in its host as a negative amount.
std::int32_t LargestFieldValue(std::int16_t width);

// What an entry typed at the screen's prompt writes into the row's field, or nothing where
// the prompt refuses it: the rule of the field's range class, kind and digit count, and no
// number larger than the field's width holds.
std::optional<FieldValue> PromptValue(const RecordField& row, std::string_view entry);

// The bytes of a text for the row: its characters, blanks after them.
FieldValue TextValue(const RecordField& row, std::string_view text);

}  // namespace tarnwick
