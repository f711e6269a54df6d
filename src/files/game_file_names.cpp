#include "files/game_file_names.h"

#include "files/file_names.h"

namespace tarnwick {

namespace {

bool SameFile(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

bool InTheGamesDirectory(const std::string& directory) {
  struct stat game {};
  struct stat there {};
  return stat(".", &game) == 0 && stat(directory.c_str(), &there) == 0 && SameFile(game, there);
}

}  // namespace

std::string GameFileAt(const std::string& path, const struct stat* status) {
  const std::size_t slash = path.rfind('/');
  const std::string directory = slash == std::string::npos ? "."
                                : slash == 0               ? "/"
                                                           : path.substr(0, slash);
  const std::string_view name = slash == std::string::npos
                                    ? std::string_view(path)
                                    : std::string_view(path).substr(slash + 1);
  if (InTheGamesDirectory(directory)) {
    for (const std::string_view game_file : kGameFileNames) {
      if (SameIgnoringCase(name, game_file)) return "the game's " + std::string(game_file);
    }
  }
  if (status == nullptr) return {};
  for (const std::string_view game_file : kGameFileNames) {
    // The one the program reads, and what a link of that name leads to.
    struct stat found {};
    if (stat(FindIgnoringCase(game_file).c_str(), &found) == 0 && SameFile(found, *status)) {
      return "the game's " + std::string(game_file) + " under another name";
    }
  }
  return {};
}

}  // namespace tarnwick
