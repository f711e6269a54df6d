#include "journal/glyph_text.h"

#include <cstdint>

#include "console/cp437.h"

namespace tarnwick {

std::string GlyphText(std::string_view cp437) {
  std::string text;
  for (const char byte : cp437) text += Cp437ToUtf8(static_cast<std::uint8_t>(byte));
  return text;
}

}  // namespace tarnwick
