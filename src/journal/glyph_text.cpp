/*
 * Turns CP437 text into UTF-8 byte by byte, copying printable ASCII and looking up the rest.
 */
#include "journal/glyph_text.h"

#include <cstdint>

#include "console/cp437.h"

namespace tarnwick {

std::string GlyphText(std::string_view cp437) {
  std::string text;
  text.reserve(cp437.size());
  for (const char byte : cp437) {
    // Printable ASCII is its own glyph.
    if (byte >= 0x20 && byte < 0x7F) {
      text += byte;
    } else {
      // Where char is signed, bytes from 0x80 up are negative until this cast.
      text += Cp437ToUtf8(static_cast<std::uint8_t>(byte));
    }
  }
  return text;
}

}  // namespace tarnwick
