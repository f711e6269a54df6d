#include "rules/parse_number.h"

#include <cstddef>
#include <limits>

namespace tarnwick {

namespace {

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::int32_t ParseNumber(std::string_view text) {
  constexpr std::int32_t kNotANumber = -1;
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const bool hex = i < text.size() && text[i] == '$';
  if (hex) ++i;
  if (i == text.size()) return kNotANumber;

  if (hex) {
    // Up to eight significant digits, taken as a 32-bit two's-complement pattern.
    std::uint32_t pattern = 0;
    int significant = 0;
    for (; i < text.size(); ++i) {
      const int digit = HexDigitValue(text[i]);
      if (digit < 0) return kNotANumber;
      if (significant > 0 || digit != 0) ++significant;
      if (significant > 8) return kNotANumber;
      pattern = pattern << 4 | static_cast<std::uint32_t>(digit);
    }
    if (negative) pattern = 0u - pattern;
    return static_cast<std::int32_t>(pattern);
  }

  // Accumulated as a magnitude so that the most negative number fits too.
  const std::uint64_t limit =
      negative ? std::uint64_t{1} << 31 : std::uint64_t{std::numeric_limits<std::int32_t>::max()};
  std::uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return kNotANumber;
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(text[i] - '0');
    if (magnitude > limit) return kNotANumber;
  }
  if (negative) return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(magnitude));
  return static_cast<std::int32_t>(magnitude);
}

}  // namespace tarnwick
