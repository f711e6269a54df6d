// Numbers as a command line, a journal or a code spells them: decimal digits alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {

// The number that text spells in decimal digits alone (leading zeros allowed; no sign, no
// blank), when it is at most largest; nullopt for anything else, the empty text included.
std::optional<std::uint64_t> ParseDecimal(std::string_view text, std::uint64_t largest);

// A count and what it counts, in the plural but for one: "1 field", "3 records".
std::string Counted(std::size_t count, std::string_view what);

}  // namespace tarnwick
