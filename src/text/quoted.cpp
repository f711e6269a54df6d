#include "text/quoted.h"

#include "text/glyph_text.h"

namespace tarnwick {

std::string Quoted(std::string_view argument) {
  return "'" + TypedText(argument) + "'";
}

}  // namespace tarnwick
