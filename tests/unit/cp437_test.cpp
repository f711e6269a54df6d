#include "text/cp437.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

struct GlyphCase {
  std::uint8_t code;
  char32_t unicode;
  char ascii;
};

const GlyphCase kGlyphCases[] = {
    {0x00, U' ', ' '},      {0x01, U'☺', 'o'}, {0x07, U'•', '.'}, {0x0A, U'◙', '#'},
    {0x0D, U'♪', 'd'},      {0x1B, U'←', '<'}, {0x1F, U'▼', 'v'}, {0x20, U' ', ' '},
    {0x41, U'A', 'A'},      {0x7E, U'~', '~'}, {0x7F, U'⌂', '^'}, {0x80, U'Ç', 'C'},
    {0x82, U'é', 'e'},      {0x9E, U'₧', 'P'}, {0xA8, U'¿', '?'}, {0xB0, U'░', '#'},
    {0xB3, U'│', '|'},      {0xC4, U'─', '-'}, {0xC5, U'┼', '+'}, {0xCD, U'═', '='},
    {0xDA, U'┌', '+'},      {0xDB, U'█', '#'}, {0xDF, U'▀', '#'}, {0xE1, U'ß', 'B'},
    {0xEA, U'Ω', 'O'},      {0xF8, U'°', 'o'}, {0xFD, U'²', '2'}, {0xFE, U'■', '#'},
    {0xFF, U'\u00A0', ' '},
};

TEST(Cp437Test, CodesShowAsTheirDosGlyphs) {
  for (const GlyphCase& c : kGlyphCases) {
    EXPECT_EQ(Cp437ToUnicode(c.code), c.unicode) << "code " << int{c.code};
    EXPECT_EQ(Cp437ToAscii(c.code), c.ascii) << "code " << int{c.code};
  }
}

// A ship named with an escape sequence must show as glyphs, never reach the terminal raw.
TEST(Cp437Test, NoCodeReachesTheTerminalAsAControlCharacter) {
  for (int code = 0; code < 256; ++code) {
    const char32_t glyph = Cp437ToUnicode(static_cast<std::uint8_t>(code));
    EXPECT_FALSE(glyph < 0x20 || (glyph >= 0x7F && glyph < 0xA0)) << "code " << code;
    const char ascii = Cp437ToAscii(static_cast<std::uint8_t>(code));
    EXPECT_TRUE(ascii >= 0x20 && ascii < 0x7F) << "code " << code;
  }
}

TEST(Cp437Test, EveryVisibleCodeHasAGlyphOfItsOwn) {
  std::set<char32_t> seen;
  for (int code = 0x01; code <= 0xFE; ++code) {
    if (code == 0x20) continue;
    EXPECT_TRUE(seen.insert(Cp437ToUnicode(static_cast<std::uint8_t>(code))).second)
        << "code " << code << " repeats a glyph";
  }
}

TEST(Cp437Test, GlyphsEncodeAsUtf8) {
  EXPECT_EQ(Cp437ToUtf8('A'), "A");
  EXPECT_EQ(Cp437ToUtf8(0x00), " ");
  EXPECT_EQ(Cp437ToUtf8(0x82), "\xC3\xA9");      // é
  EXPECT_EQ(Cp437ToUtf8(0x9F), "\xC6\x92");      // ƒ
  EXPECT_EQ(Cp437ToUtf8(0x1B), "\xE2\x86\x90");  // ←
  EXPECT_EQ(Cp437ToUtf8(0xDB), "\xE2\x96\x88");  // █
}

// A name typed as show prints it comes back as the bytes it was printed from.
TEST(Cp437Test, GlyphsTurnBackIntoTheirCodes) {
  for (int code = 0x01; code <= 0xFF; ++code) {
    const auto byte = static_cast<std::uint8_t>(code);
    EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(byte)), std::string(1, static_cast<char>(byte)))
        << "code " << code;
  }
  EXPECT_EQ(Utf8ToCp437(" "), " ") << "a blank is 0x20, not the 0x00 it also shows";
  EXPECT_EQ(Utf8ToCp437("K\xC3\xA6rie \xE2\x96\x88"), "K\x91rie \xDB");
  EXPECT_EQ(Utf8ToCp437(""), "");
}

TEST(Cp437Test, TextThatIsNoGlyphOfTheCodePageTurnsIntoNothing) {
  for (const std::string& refused : {
           std::string("\x1B[2J"),           // a raw escape
           std::string("a\tb"),              // a raw tab
           std::string("\x7F"),              // a raw delete
           std::string(1, '\0'),             // a raw NUL
           std::string("\xE2\x82\xAC"),      // the euro sign, no glyph of the page
           std::string("\xC2\x9B"),          // the C1 control U+009B
           std::string("\xFF"),              // no UTF-8
           std::string("\x80"),              // a lone continuation byte
           std::string("\xE2\x94"),          // cut short
           std::string("\xC0\xA0"),          // an overlong blank
           std::string("\xF4\x90\x80\x80"),  // past U+10FFFF
       }) {
    EXPECT_EQ(Utf8ToCp437(refused), std::nullopt) << ::testing::PrintToString(refused);
  }
}

}  // namespace
}  // namespace tarnwick
