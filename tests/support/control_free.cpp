/*
 * Scans a text byte by byte and refuses it at the first control character.
 */
#include "control_free.h"

namespace tarnwick::testing {

bool FreeOfControls(const std::string& text, bool tabs_and_line_ends) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c == '\t' || c == '\n') && tabs_and_line_ends) continue;
    if (c < 0x20 || c == 0x7f) return false;
    // C2 85 is refused here, while C2 A0, a no-break space, passes.
    if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
      return false;
    }
  }
  return true;
}

}  // namespace tarnwick::testing
