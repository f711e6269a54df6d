/*
 * Turns CP437 bytes into something a terminal can show, as a Unicode glyph, as UTF-8 or as one
 * ASCII character, and turns UTF-8 glyphs back into CP437 bytes. The tables are indexed by code:
 * 0x00 to 0x1F directly, 0x80 to 0xFF less 0x80, while printable ASCII stands for itself and 0x7F
 * has a constant of its own. The way back searches the same glyph tables, so an edit to one of
 * them changes both directions at once.
 */
#include "text/cp437.h"

#include "text/utf8.h"

#include <string_view>

namespace tarnwick {
namespace {

// 0x00 to 0x1F: the glyphs DOS shows for control codes, NUL as a blank.
constexpr std::u32string_view kControlGlyphs = U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
constexpr char32_t kDeleteGlyph = U'⌂';  // 0x7F
// 0x80 to 0xFF.
constexpr std::u32string_view kHighGlyphs =
    U"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    U"áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    U"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";

constexpr std::string_view kControlStandIns = " oo****.#o#mfdd*><|!PS_|^v><L-^v";
constexpr char kDeleteStandIn = '^';
constexpr std::string_view kHighStandIns =
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPf"
    "aiounNao?--%%!<>###|+++++|++++++"
    "++++-++++++++=+++++++++++++#####"
    "aBGpSsutFTOd8fen=+><()/~o..vn2# ";

// The lookups index without a bounds check, so a table must hold exactly one entry per code: 0xFF
// reads index 127 of the high ones.
static_assert(kControlGlyphs.size() == 32 && kHighGlyphs.size() == 128);
static_assert(kControlStandIns.size() == 32 && kHighStandIns.size() == 128);

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t code) {
  if (code < 0x20) return kControlGlyphs[code];
  if (code < 0x7F) return code;
  if (code == 0x7F) return kDeleteGlyph;
  return kHighGlyphs[code - 0x80];
}

std::string Cp437ToUtf8(std::uint8_t code) {
  const char32_t glyph = Cp437ToUnicode(code);
  std::string bytes;
  if (glyph < 0x80) {
    bytes += static_cast<char>(glyph);
  } else if (glyph < 0x800) {
    bytes += static_cast<char>(0xC0 | (glyph >> 6));
    bytes += static_cast<char>(0x80 | (glyph & 0x3F));
  } else {  // every glyph of the code page lies below U+10000
    // Three bytes, for example for code 0x1B: its glyph U+2190 gives E2 86 90.
    bytes += static_cast<char>(0xE0 | (glyph >> 12));
    bytes += static_cast<char>(0x80 | ((glyph >> 6) & 0x3F));
    bytes += static_cast<char>(0x80 | (glyph & 0x3F));
  }
  return bytes;
}

namespace {

std::optional<std::uint8_t> GlyphCode(char32_t glyph) {
  // Printable ASCII is settled first, so a blank gives 0x20 and never 0x00, whose glyph is a blank
  // too.
  if (glyph >= 0x20 && glyph < 0x7F) return static_cast<std::uint8_t>(glyph);
  if (glyph < 0x80) return std::nullopt;  // a raw control code shows no glyph of its own
  if (glyph == kDeleteGlyph) return 0x7F;
  if (const std::size_t at = kControlGlyphs.find(glyph); at != std::u32string_view::npos) {
    return static_cast<std::uint8_t>(at);
  }
  if (const std::size_t at = kHighGlyphs.find(glyph); at != std::u32string_view::npos) {
    return static_cast<std::uint8_t>(0x80 + at);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> Utf8ToCp437(std::string_view utf8) {
  std::string codes;
  for (std::size_t at = 0; at < utf8.size();) {
    const std::optional<Utf8Character> decoded = DecodeUtf8(utf8, at);
    // One character that cannot be decoded or mapped drops the whole result, so a caller never
    // gets part of a text.
    if (!decoded) return std::nullopt;
    const std::optional<std::uint8_t> code = GlyphCode(decoded->code_point);
    if (!code) return std::nullopt;
    codes += static_cast<char>(*code);
    at += decoded->length;
  }
  return codes;
}

char Cp437ToAscii(std::uint8_t code) {
  if (code < 0x20) return kControlStandIns[code];
  if (code < 0x7F) return static_cast<char>(code);
  if (code == 0x7F) return kDeleteStandIn;
  return kHighStandIns[code - 0x80];
}

}  // namespace tarnwick
