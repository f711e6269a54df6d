// make_demo_game [--root-layout] DIR: writes an invented game into DIR (created when missing),
// so that the editor has something to open on `make run` and tests have a whole game to work
// on. The same bytes come out on every run; tools/demo_game/landmarks.h names the records
// worth a look. --root-layout lays it out as a host with a root directory does: the ship list
// and the names files in DIR, the game's own files in DIR/game.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "demo_game/demo_game.h"

namespace tarnwick::demo {
namespace {

// Gives an empty text, or what went wrong.
std::string WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return std::strerror(errno);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const int write_error = errno;
  const bool closed = std::fclose(file) == 0;
  if (!written) return std::strerror(write_error);
  if (!closed) return std::strerror(errno);
  return {};
}

// The files a host with a root directory keeps there for all its games.
bool KeptInRoot(std::string_view name) {
  for (const std::string_view kept : {"hullspec.dat", "engspec.dat", "beamspec.dat", "torpspec.dat",
                                      "truehull.dat", "race.nm", "planet.nm", "xyplan.dat"}) {
    if (name == kept) return true;
  }
  return false;
}

bool Created(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "make_demo_game: cannot create %s: %s\n", folder.c_str(),
                 error.message().c_str());
  }
  return !error;
}

int Run(int argc, char** argv) {
  const bool root_layout = argc == 3 && std::string_view(argv[1]) == "--root-layout";
  if (argc != 2 && !root_layout) {
    std::fprintf(stderr, "usage: make_demo_game [--root-layout] DIR\n");
    return 1;
  }
  const std::filesystem::path folder = argv[argc - 1];
  const std::filesystem::path game = root_layout ? folder / "game" : folder;
  if (!Created(game)) return 1;
  for (const DemoFile& file : MakeDemoGame()) {
    const std::filesystem::path path = (KeptInRoot(file.name) ? folder : game) / file.name;
    const std::string failure = WriteFile(path, file.bytes);
    if (!failure.empty()) {
      std::fprintf(stderr, "make_demo_game: cannot write %s: %s\n", path.c_str(), failure.c_str());
      return 1;
    }
  }
  std::printf("Demo game written to %s\n", folder.c_str());
  return 0;
}

}  // namespace
}  // namespace tarnwick::demo

int main(int argc, char** argv) {
  return tarnwick::demo::Run(argc, argv);
}
