// What each byte of the DOS code page looks like on a modern terminal.
#pragma once

#include <cstdint>
#include <string>

namespace tarnwick {

// The Unicode glyph of a CP437 code. Control codes show as their DOS glyphs (0x1B is a
// left arrow), so no byte of a record can reach the terminal raw; 0x00 is a blank.
char32_t Cp437ToUnicode(std::uint8_t code);
// The same glyph as UTF-8 bytes.
std::string Cp437ToUtf8(std::uint8_t code);

// A printable ASCII stand-in for terminals that cannot show Unicode: accented letters lose
// their accents, box lines become + - | =, shading and blocks become #.
char Cp437ToAscii(std::uint8_t code);

}  // namespace tarnwick
