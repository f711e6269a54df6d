// A file's bytes as text, and text cut into its parts: lines, a journal line's columns, a
// name without its padding.
#pragma once

#include <string>
#include <vector>

#include "game_dir.h"

namespace tarnwick::testing {

inline std::string TextOf(const Bytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// The length bytes from at, as text.
inline std::string TextOf(const Bytes& bytes, std::size_t at, std::size_t length) {
  return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                     bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
}

// The text less the blanks that pad it at its end, as a record stores a name.
inline std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The parts between separators; a separator at the very end starts no part.
inline std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1) {
    parts.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) parts.push_back(text.substr(start));
  return parts;
}

}  // namespace tarnwick::testing
