#include "text/glyph_text.h"

#include <cstdint>

#include "text/cp437.h"

namespace tarnwick {
namespace {

bool IsControlCode(std::uint8_t byte) {
  return byte < 0x20 || byte == 0x7F;
}

bool IsPrintableAscii(std::uint8_t byte) {
  return byte >= 0x20 && byte < 0x7F;
}

template <typename KeepsByte>
std::string Glyphs(std::string_view text, KeepsByte keeps_byte) {
  std::string glyphs;
  glyphs.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (keeps_byte(byte)) {
      glyphs += c;
    } else {
      glyphs += Cp437ToUtf8(byte);
    }
  }
  return glyphs;
}

}  // namespace

std::string GlyphText(std::string_view cp437) {
  return Glyphs(cp437, IsPrintableAscii);
}

std::string CheckedGlyphText(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    if (lead < 0x80) {
      if (IsControlCode(lead)) return GlyphText(text);
      ++i;
      continue;
    }
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead < 0xC2 || lead > 0xF4 || i + length > text.size()) return GlyphText(text);
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<std::uint8_t>(text[i + k]) & 0xC0) != 0x80) return GlyphText(text);
    }
    // U+0080 to U+009F, the C1 controls, are C2 80 to C2 9F; the longer forms must not spell
    // a shorter character again, nor a surrogate or more than U+10FFFF.
    const auto second = static_cast<std::uint8_t>(text[i + 1]);
    if ((lead == 0xC2 && second < 0xA0) || (lead == 0xE0 && second < 0xA0) ||
        (lead == 0xED && second >= 0xA0) || (lead == 0xF0 && second < 0x90) ||
        (lead == 0xF4 && second >= 0x90)) {
      return GlyphText(text);
    }
    i += length;
  }
  return std::string(text);
}

std::string ControlsAsGlyphs(std::string_view text) {
  return Glyphs(text, [](std::uint8_t byte) { return !IsControlCode(byte); });
}

}  // namespace tarnwick
