#include "files/game_file_names.h"

#include <algorithm>

#include "files/file_names.h"
#include "files/root_directory.h"

namespace tarnwick {

namespace {

bool SameFile(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

bool SameDirectory(const std::string& one, const std::string& other) {
  struct stat first {};
  struct stat second {};
  return stat(one.c_str(), &first) == 0 && stat(other.c_str(), &second) == 0 &&
         SameFile(first, second);
}

// The names no file the program writes whole may take.
constexpr auto kRefusedNames = [] {
  std::array<std::string_view, kGameFileNames.size() + kTurnFileNames.size()> names{};
  std::ranges::copy(kGameFileNames, names.begin());
  std::ranges::copy(kTurnFileNames, names.begin() + kGameFileNames.size());
  return names;
}();

}  // namespace

std::string GameFileAt(const std::string& path, const struct stat* status) {
  const std::size_t slash = path.rfind('/');
  const std::string directory = slash == std::string::npos ? "."
                                : slash == 0               ? "/"
                                                           : path.substr(0, slash);
  const std::string_view name = slash == std::string::npos
                                    ? std::string_view(path)
                                    : std::string_view(path).substr(slash + 1);
  const bool in_game = SameDirectory(".", directory);
  const bool in_root = !RootDirectory().empty() && SameDirectory(RootDirectory(), directory);
  for (const std::string_view game_file : kRefusedNames) {
    if (!SameIgnoringCase(name, game_file)) continue;
    if (in_game) return "the game's " + std::string(game_file);
    if (in_root && KeptInRoot(game_file)) {
      return "the game's " + std::string(game_file) + " in the root directory";
    }
  }
  if (status == nullptr) return {};
  for (const std::string_view game_file : kRefusedNames) {
    // The one the program reads, and what a link of that name leads to.
    struct stat found {};
    if (stat(FindGameFile(game_file).c_str(), &found) == 0 && SameFile(found, *status)) {
      return "the game's " + std::string(game_file) + " under another name";
    }
  }
  return {};
}

}  // namespace tarnwick
