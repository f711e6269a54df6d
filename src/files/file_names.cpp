#include "files/file_names.h"

#include <memory>

#include <dirent.h>
#include <sys/stat.h>

namespace tarnwick {
namespace {

char FoldCase(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
}

}  // namespace

std::string FindIgnoringCase(std::string_view name) {
  std::string given(name);
  if (given.empty() || given.find('/') != std::string::npos) return given;
  struct stat info;
  if (lstat(given.c_str(), &info) == 0) return given;

  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir("."), closedir);
  if (!dir) return given;
  std::string found;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string_view candidate = entry->d_name;
    // std::string orders by unsigned byte, so the choice does not depend on the listing order.
    if (SameIgnoringCase(candidate, name) && (found.empty() || candidate < found)) {
      found = candidate;
    }
  }
  return found.empty() ? given : found;
}

}  // namespace tarnwick
