// make_demo_game [--ships 999] [--root-layout] DIR: writes an invented game into DIR (created
// when missing), so that the editor has something to open on `make run` and tests have a whole
// game to work on; with --ships 999, a bigger game's ship.hst and shipxy.hst of 999 ships.
// --root-layout lays it out as a host with a root directory does: the ship list and the names
// files in DIR, the game's own files in DIR/game. The same bytes come out on every run;
// tools/demo_game/landmarks.h names the records worth a look.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "demo_game/demo_game.h"
#include "demo_game/ships.h"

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
  int ships = kShips;
  bool root_layout = false;
  std::vector<std::string_view> words(argv + 1, argv + argc);
  while (words.size() > 1) {
    if (words.size() > 2 && words[0] == "--ships" && (words[1] == "500" || words[1] == "999")) {
      ships = words[1] == "999" ? 999 : 500;
      words.erase(words.begin(), words.begin() + 2);
    } else if (words[0] == "--root-layout") {
      root_layout = true;
      words.erase(words.begin());
    } else {
      break;
    }
  }
  if (words.size() != 1) {
    std::fprintf(stderr, "usage: make_demo_game [--ships 500|999] [--root-layout] DIR\n");
    return 1;
  }
  const std::filesystem::path folder(words[0]);
  const std::filesystem::path game = root_layout ? folder / "game" : folder;
  if (!Created(game)) return 1;
  for (const DemoFile& file : MakeDemoGame(ships)) {
    const std::filesystem::path path =
        (root_layout && !KeptInRoot(file.name) ? game : folder) / file.name;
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
