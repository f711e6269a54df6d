// A file's bytes as text, and text cut into its parts: lines, a journal line's columns.
#pragma once

#include <string>
#include <vector>

#include "game_dir.h"

namespace tarnwick::testing {

inline std::string TextOf(const Bytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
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
