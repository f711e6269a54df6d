// Text as it may appear in the journal, in printed output and in messages: no byte that could
// steer a terminal or break a tab-separated column survives.
#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

// Whether every byte is printable ASCII, 0x20 to 0x7E: what a prompt's keys can type.
bool IsPrintableAscii(std::string_view text);

// Whether any byte is a control code, 0x00 to 0x1F or 0x7F.
bool HoldsControlCode(std::string_view text);

// Game text (CP437 bytes): every byte but printable ASCII as its CP437 glyph in UTF-8, exactly
// as the screen shows it, 0x00 to 0x1F and 0x7F included.
std::string GlyphText(std::string_view cp437);

// Text that may be UTF-8 already (a login name, a message): only the control codes, 0x00 to
// 0x1F and 0x7F, become their glyphs.
std::string ControlsAsGlyphs(std::string_view text);

// Text that should be glyph text already (read back from the journal): as it is when it is
// UTF-8 free of control codes (C0, DEL and C1), otherwise every byte as GlyphText shows it, so
// a hand-edited line cannot steer the terminal either.
std::string CheckedGlyphText(std::string_view text);

}  // namespace tarnwick
