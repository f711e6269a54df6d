// make_demo_game [--ships 999] DIR: writes an invented game into DIR (created when missing), so
// that the editor has something to open on `make run` and tests have a whole game to work on;
// with --ships 999, a bigger game's ship.hst and shipxy.hst of 999 ships. The same bytes come
// out on every run; tools/demo_game/landmarks.h names the records worth a look.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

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

int Run(int argc, char** argv) {
  int ships = kShips;
  if (argc == 4 && std::string_view(argv[1]) == "--ships" &&
      (std::string_view(argv[2]) == "500" || std::string_view(argv[2]) == "999")) {
    ships = std::stoi(argv[2]);
    argv += 2;
    argc -= 2;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_demo_game [--ships 500|999] DIR\n");
    return 1;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "make_demo_game: cannot create %s: %s\n", folder.c_str(),
                 error.message().c_str());
    return 1;
  }
  for (const DemoFile& file : MakeDemoGame(ships)) {
    const std::filesystem::path path = folder / file.name;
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
