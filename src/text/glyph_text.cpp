/*
 * Rewrites text so that control bytes become visible CP437 glyphs before it reaches a terminal or
 * a tab-separated line. One loop does the replacing, and the two byte-wise functions differ just
 * in the predicate that says which bytes stay. The checking function decodes the text as UTF-8
 * first and falls back on the stricter of the two.
 */
#include "text/glyph_text.h"

#include <cstdint>

#include "text/cp437.h"
#include "text/utf8.h"

namespace tarnwick {
namespace {

bool IsControlByte(std::uint8_t byte) {
  return byte < 0x20 || byte == 0x7F;
}

bool IsPrintableByte(std::uint8_t byte) {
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

bool IsPrintableAscii(std::string_view text) {
  for (const char c : text) {
    if (!IsPrintableByte(static_cast<std::uint8_t>(c))) return false;
  }
  return true;
}

bool HoldsControlCode(std::string_view text) {
  for (const char c : text) {
    if (IsControlByte(static_cast<std::uint8_t>(c))) return true;
  }
  return false;
}

std::string GlyphText(std::string_view cp437) {
  return Glyphs(cp437, IsPrintableByte);
}

// One bad character sends the whole text through GlyphText, its valid UTF-8 included: the bytes C3
// A9 09 come out as ├⌐○.
std::string CheckedGlyphText(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<Utf8Character> character = DecodeUtf8(text, at);
    // The C1 controls, U+0080 to U+009F, steer a terminal as the C0 ones do.
    if (!character || character->code_point < 0x20 ||
        (character->code_point >= 0x7F && character->code_point < 0xA0)) {
      return GlyphText(text);
    }
    at += character->length;
  }
  return std::string(text);
}

// Bytes from 0x80 up pass unchanged, so multi-byte UTF-8 characters stay whole.
std::string ControlsAsGlyphs(std::string_view text) {
  return Glyphs(text, [](std::uint8_t byte) { return !IsControlByte(byte); });
}

}  // namespace tarnwick
