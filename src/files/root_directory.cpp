#include "files/root_directory.h"

#include <algorithm>
#include <array>
#include <utility>

#include <sys/stat.h>

#include "files/file_names.h"

namespace tarnwick {

namespace {

constexpr std::array<std::string_view, 8> kRootFileNames = {
    "hullspec.dat", "engspec.dat", "beamspec.dat", "torpspec.dat",
    "truehull.dat", "race.nm",     "planet.nm",    "xyplan.dat"};

std::string& Root() {
  static std::string root;
  return root;
}

bool AnyEntry(const std::string& path) {
  struct stat entry {};
  return lstat(path.c_str(), &entry) == 0;
}

}  // namespace

void SetRootDirectory(std::string directory) {
  Root() = std::move(directory);
}

const std::string& RootDirectory() {
  return Root();
}

bool KeptInRoot(std::string_view name) {
  return std::any_of(kRootFileNames.begin(), kRootFileNames.end(),
                     [&](std::string_view kept) { return SameIgnoringCase(kept, name); });
}

std::string FindGameFile(std::string_view name) {
  std::string found = FindIgnoringCase(name);
  if (Root().empty() || !KeptInRoot(name) || AnyEntry(found)) return found;
  std::string in_root = FindIgnoringCaseIn(Root(), name);
  return AnyEntry(in_root) ? in_root : found;
}

std::string RootLookedIn(std::string_view name) {
  return Root().empty() || !KeptInRoot(name) ? std::string() : Root();
}

}  // namespace tarnwick
