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

std::string ControlsAsGlyphs(std::string_view text) {
  return Glyphs(text, [](std::uint8_t byte) { return !IsControlCode(byte); });
}

}  // namespace tarnwick
