#include "cli/shown_field.h"

namespace tarnwick {

std::string_view WithoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::string_view WithoutPadding(std::string_view stored) {
  while (!stored.empty() && (stored.back() == ' ' || stored.back() == '\0'))
    stored.remove_suffix(1);
  return stored;
}

}  // namespace tarnwick
