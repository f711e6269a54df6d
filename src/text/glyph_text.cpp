#include "text/glyph_text.h"

#include <cstdint>
#include <optional>
#include <string>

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

// Each byte as \xNN, in lower-case hex.
std::string Escaped(std::string_view bytes) {
  constexpr char kHexDigits[] = "0123456789abcdef";
  std::string escaped;
  for (const char c : bytes) {
    const auto byte = static_cast<std::uint8_t>(c);
    escaped += "\\x";
    escaped += kHexDigits[byte >> 4];
    escaped += kHexDigits[byte & 0x0F];
  }
  return escaped;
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

bool IsControlCharacter(char32_t code_point) {
  return code_point < 0x20 || (code_point >= 0x7F && code_point < 0xA0);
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

std::string TypedText(std::string_view typed) {
  std::string text;
  for (std::size_t at = 0; at < typed.size();) {
    const std::optional<Utf8Character> character = DecodeUtf8(typed, at);
    const std::size_t length = character ? character->length : 1;
    const std::string_view bytes = typed.substr(at, length);
    if (character && !IsControlCharacter(character->code_point)) {
      text += bytes;
    } else {
      text += Escaped(bytes);
    }
    at += length;
  }
  return text;
}

std::string CheckedGlyphText(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<Utf8Character> character = DecodeUtf8(text, at);
    if (!character || IsControlCharacter(character->code_point)) return GlyphText(text);
    at += character->length;
  }
  return std::string(text);
}

std::string ControlsAsGlyphs(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<Utf8Character> character = DecodeUtf8(text, at);
    const std::size_t length = character ? character->length : 1;
    const std::string_view bytes = text.substr(at, length);
    // A C1 control steers a terminal as a C0 one does, as its UTF-8 form or its byte alone.
    if (character && !IsControlCharacter(character->code_point)) {
      shown += bytes;
    } else {
      shown += Glyphs(bytes, [](std::uint8_t) { return false; });
    }
    at += length;
  }
  return shown;
}

}  // namespace tarnwick
