#include "journal/raw_bytes.h"

#include <algorithm>

namespace tarnwick {

std::string HexText(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(2 * bytes.size());
  for (const std::uint8_t byte : bytes) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xF];
  }
  return text;
}

std::vector<JournalField> RawBytesLines(const std::string& file, std::uint32_t position,
                                        std::span<const std::uint8_t> old_bytes,
                                        std::span<const std::uint8_t> new_bytes) {
  std::vector<JournalField> lines;
  for (std::size_t from = 0; from < new_bytes.size(); from += kRawLineBytes) {
    const std::size_t width = std::min(kRawLineBytes, new_bytes.size() - from);
    JournalField line;
    line.file = file;
    line.code = kRawBytesCode;
    line.label = kRawBytesLabel;
    line.position = position + static_cast<std::uint32_t>(from);
    line.old_bytes.assign(old_bytes.begin() + static_cast<std::ptrdiff_t>(from),
                          old_bytes.begin() + static_cast<std::ptrdiff_t>(from + width));
    line.new_bytes.assign(new_bytes.begin() + static_cast<std::ptrdiff_t>(from),
                          new_bytes.begin() + static_cast<std::ptrdiff_t>(from + width));
    line.old_value = HexText(line.old_bytes);
    line.new_value = HexText(line.new_bytes);
    line.raw = true;
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace tarnwick
