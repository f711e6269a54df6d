#include "files/file_names.h"

#include <cerrno>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

#include <dirent.h>
#include <sys/stat.h>

#include "files/run_time_error.h"

namespace tarnwick {
namespace {

char FoldCase(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool LeadsToRegularFile(const std::string& name) {
  struct stat info;
  return stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
}

std::string FindIgnoringCase(std::string_view name) {
  return FindIgnoringCaseIn(".", name);
}

std::string FindIgnoringCaseIn(const std::string& directory, std::string_view name) {
  const auto in_directory = [&](const std::string& entry) {
    return directory == "." ? entry : directory + "/" + entry;
  };
  std::string given(name);
  if (given.empty() || given.find('/') != std::string::npos) return in_directory(given);
  if (LeadsToRegularFile(in_directory(given))) return in_directory(given);

  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(directory.c_str()), closedir);
  if (!dir) {
    // A directory that may be searched but not listed leaves the name as spelt to try.
    if (errno == EACCES || errno == ENOENT || errno == ENOTDIR) return in_directory(given);
    throw RunTimeError(errno, "open " + in_directory(given) + " byte 0");
  }
  // A variant that leads to a regular file beats one that does not (a directory, a link that
  // leads nowhere, a device), then the exact spelling beats the others, then the first in
  // byte order (std::string orders by unsigned byte), whatever the listing order.
  using Rank = std::tuple<bool, bool, std::string>;
  std::optional<Rank> best;
  while (const dirent* entry = readdir(dir.get())) {
    if (!SameIgnoringCase(entry->d_name, name)) continue;
    const std::string candidate = entry->d_name;
    Rank rank{!LeadsToRegularFile(in_directory(candidate)), candidate != given, candidate};
    if (!best || rank < *best) best = std::move(rank);
  }
  return in_directory(best ? std::get<std::string>(*best) : given);
}

}  // namespace tarnwick
