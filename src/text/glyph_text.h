// Text as it may appear in the journal, in printed output and in messages: no byte that could
// steer a terminal or break a tab-separated column survives.
#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

// Whether every byte is printable ASCII, 0x20 to 0x7E: what a prompt's keys can type.
bool IsPrintableAscii(std::string_view text);

// Whether a character steers a terminal: C0, DEL, and the C1 controls U+0080 to U+009F, as
// the C0 ones do.
bool IsControlCharacter(char32_t code_point);

// Whether any byte is a control code, 0x00 to 0x1F or 0x7F.
bool HoldsControlCode(std::string_view text);

// Game text (CP437 bytes): every byte but printable ASCII as its CP437 glyph in UTF-8, exactly
// as the screen shows it, 0x00 to 0x1F and 0x7F included.
std::string GlyphText(std::string_view cp437);

// Text that may be UTF-8 already (a login name, a message): UTF-8 as it is, and each byte of a
// control character (C0, DEL and C1) or of what is no UTF-8 as its glyph.
std::string ControlsAsGlyphs(std::string_view text);

// What the user typed (an argument), as a message shows it: valid UTF-8 as it is, and each byte
// that is not, or that belongs to a control character (C0, DEL and C1), as \xNN, so that the
// message reads as it was typed and no argument can steer the terminal.
std::string TypedText(std::string_view typed);

// Text that should be glyph text already (read back from the journal): as it is when it is
// UTF-8 free of control codes (C0, DEL and C1), otherwise every byte as GlyphText shows it, so
// a hand-edited line cannot steer the terminal either.
std::string CheckedGlyphText(std::string_view text);

}  // namespace tarnwick
