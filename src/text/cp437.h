// What each byte of the DOS code page looks like on a modern terminal.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {

// The Unicode glyph of a CP437 code. Control codes show as their DOS glyphs (0x1B is a
// left arrow), so no byte of a record can reach the terminal raw; 0x00 is a blank.
char32_t Cp437ToUnicode(std::uint8_t code);
// The same glyph as UTF-8 bytes.
std::string Cp437ToUtf8(std::uint8_t code);

// The CP437 bytes that UTF-8 glyphs stand for, the reverse of Cp437ToUtf8: printable ASCII
// as itself (a blank is 0x20), any other glyph as the code it shows; nullopt for text that is
// not UTF-8, holds a raw control code, or a character that is no glyph of the code page.
std::optional<std::string> Utf8ToCp437(std::string_view utf8);

// A printable ASCII stand-in for terminals that cannot show Unicode: accented letters lose
// their accents, box lines become + - | =, shading and blocks become #.
char Cp437ToAscii(std::uint8_t code);

}  // namespace tarnwick
