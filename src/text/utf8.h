// Reading UTF-8, as a user types glyphs on the command line and the journal keeps them.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace tarnwick {

struct Utf8Character {
  char32_t code_point;
  std::size_t length;  // in bytes
};

// The character that begins at text[at]; nullopt where no valid UTF-8 begins there (a byte
// out of place, a form cut short or longer than it need be, a surrogate).
std::optional<Utf8Character> DecodeUtf8(std::string_view text, std::size_t at);

}  // namespace tarnwick
