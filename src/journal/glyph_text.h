// Game text as it may appear in the journal and in printed output.
#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

// Every byte as its CP437 glyph in UTF-8, exactly as the screen shows it: 0x00 to 0x1F and
// 0x7F included, so no control code, tab or line end survives.
std::string GlyphText(std::string_view cp437);

}  // namespace tarnwick
