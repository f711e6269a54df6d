#include "text/utf8.h"

#include <cstdint>

namespace tarnwick {

std::optional<Utf8Character> DecodeUtf8(std::string_view text, std::size_t at) {
  const auto lead = static_cast<std::uint8_t>(text[at]);
  if (lead < 0x80) return Utf8Character{lead, 1};
  // The lead byte's marker, the bits it keeps, and the least code point of that length:
  // overlong forms are no UTF-8.
  struct Form {
    std::uint8_t mask;
    std::uint8_t marker;
    std::size_t length;
    char32_t least;
  };
  constexpr Form kForms[] = {
      {0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};
  const Form* form = nullptr;
  for (const Form& candidate : kForms) {
    if ((lead & candidate.mask) == candidate.marker) form = &candidate;
  }
  if (form == nullptr) return std::nullopt;
  const std::size_t length = form->length;
  const char32_t least = form->least;
  char32_t code_point = lead & static_cast<std::uint8_t>(~form->mask);
  if (text.size() - at < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<std::uint8_t>(text[at + i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    code_point = code_point << 6 | (next & 0x3F);
  }
  // Nor is a surrogate, nor what lies past the last code point.
  if (code_point < least || code_point > 0x10FFFF ||
      (code_point >= 0xD800 && code_point < 0xE000)) {
    return std::nullopt;
  }
  return Utf8Character{code_point, length};
}

}  // namespace tarnwick
