// What the user typed, as a message quotes it: as typed where it is UTF-8 that steers no
// terminal, and escaped where it is not.
#include "text/glyph_text.h"

#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

TEST(TypedText, KeepsUtf8AndEscapesBytesThatAreNoneOrThatSteerATerminal) {
  const std::pair<std::string, std::string> cases[] = {
      {"caf\u00e9 \u2603", "caf\u00e9 \u2603"},
      {"\u2665\U0001F600", "\u2665\U0001F600"},  // a glyph of the code page, and one past it
      {"a\x1b[2J", "a\\x1b[2J"},
      {"\t\r\n\x7f", "\\x09\\x0d\\x0a\\x7f"},
      {"\xc2\x9b", "\\xc2\\x9b"},  // U+009B, the 8-bit CSI
      {"\x9b", "\\x9b"},
      {"\xff", "\\xff"},
      {"\xc0\xaf", "\\xc0\\xaf"},           // an overlong slash
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
      {"\xe2\x98 x", "\\xe2\\x98 x"},       // cut short
      {"", ""},
  };
  for (const auto& [typed, shown] : cases) {
    EXPECT_EQ(TypedText(typed), shown) << ::testing::PrintToString(typed);
  }
}

// Whatever byte is typed, none that is not printable ASCII reaches the message raw.
TEST(TypedText, NoByteAloneReachesTheMessageRaw) {
  for (int byte = 0; byte < 256; ++byte) {
    const std::string shown = TypedText(std::string(1, static_cast<char>(byte)));
    if (byte >= 0x20 && byte < 0x7f) {
      EXPECT_EQ(shown, std::string(1, static_cast<char>(byte)));
    } else {
      EXPECT_EQ(shown.size(), 4u) << byte;
      EXPECT_EQ(shown.substr(0, 2), "\\x") << byte;
    }
  }
}

// A message's own text, UTF-8 already, keeps it; a control character of any set, or a byte that
// is no UTF-8, is shown as the glyphs of its bytes, as the screen shows them.
TEST(ControlsAsGlyphs, KeepsUtf8AndShowsControlsAndStrayBytesAsGlyphs) {
  const std::pair<std::string, std::string> cases[] = {
      {"caf\u00e9 \u2603", "caf\u00e9 \u2603"},
      {"a\x1b[2J", "a\u2190[2J"},
      {"\xc2\x9b"
       "2J",
       "\u252c\u00a2"
       "2J"},  // U+009B, the 8-bit CSI
      {"\x9b"
       "2J",
       "\u00a2"
       "2J"},
      {"\xe2\x98 x", "\u0393\u00ff x"},  // cut short
  };
  for (const auto& [text, shown] : cases) {
    EXPECT_EQ(ControlsAsGlyphs(text), shown) << ::testing::PrintToString(text);
  }
}

}  // namespace
}  // namespace tarnwick
