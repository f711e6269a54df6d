#include "bench_game.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <sys/vfs.h>
#include <unistd.h>

#include "demo_game/demo_game.h"

namespace tarnwick::bench {
namespace {

constexpr long kTmpfsMagic = 0x01021994;

std::filesystem::path FreshFolder(const std::filesystem::path& parent) {
  std::string pattern = (parent / "tarnwick-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a folder in " + parent.string());
  }
  return pattern;
}

}  // namespace

std::filesystem::path GameParent() {
  return GameParentInMemory() ? std::filesystem::path("/dev/shm")
                              : std::filesystem::temp_directory_path();
}

bool GameParentInMemory() {
  struct statfs info {};
  return statfs("/dev/shm", &info) == 0 && info.f_type == kTmpfsMagic &&
         access("/dev/shm", W_OK) == 0;
}

std::filesystem::path FlushFolder() {
  return std::filesystem::current_path();
}

BenchGame::BenchGame()
    : path_(FreshFolder(GameParent())), previous_(std::filesystem::current_path()) {
  for (const demo::DemoFile& file : demo::MakeDemoGame()) {
    Write(file.name, {file.bytes.begin(), file.bytes.end()});
  }
  std::filesystem::current_path(path_);
}

BenchGame::~BenchGame() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::vector<unsigned char> BenchGame::Read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BenchGame::Write(const std::string& name, const std::vector<unsigned char>& bytes) const {
  std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + (path_ / name).string());
}

}  // namespace tarnwick::bench
