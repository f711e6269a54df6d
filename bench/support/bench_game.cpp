/*
 * Gives a benchmark a throwaway game folder, filled with the demo game's files and made the
 * working directory, so that code and child processes find those files by bare name. Reads and
 * writes here go through the stored folder path instead. The working directory belongs to the
 * whole process, so games whose lives overlap must end in reverse order.
 */
#include "bench_game.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include <fcntl.h>
#include <sys/vfs.h>
#include <unistd.h>

#include "demo_game/demo_game.h"

namespace tarnwick::bench {
namespace {

constexpr long kTmpfsMagic = 0x01021994;

std::filesystem::path FreshFolder(const std::filesystem::path& parent) {
  std::string pattern = (parent / "tarnwick-bench-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so pattern holds the finished path afterwards.
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a folder in " + parent.string());
  }
  return pattern;
}

bool MemoryBacked(const char* folder) {
  struct statfs info {};
  return statfs(folder, &info) == 0 && info.f_type == kTmpfsMagic && access(folder, W_OK) == 0;
}

// Where the game folders go: memory-backed storage when there is some.
std::filesystem::path GameParent() {
  return MemoryBacked("/dev/shm") ? std::filesystem::path("/dev/shm")
                                  : std::filesystem::temp_directory_path();
}

}  // namespace

// The working directory at the time of the call, so it must be asked for while no BenchGame is
// alive.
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
  // Errors go here because a destructor must not throw.
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(path_, ignored);
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<unsigned char> BenchGame::Read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Over the old bytes in place, so the file keeps the storage it had, as between two changes.
void BenchGame::WriteBytes(const std::string& name, const void* bytes, std::size_t size) const {
  const std::string path = (path_ / name).string();
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  // Without O_TRUNC, 100 bytes written over 150 would leave 50 old ones, which ftruncate cuts off.
  const bool written = fd >= 0 && pwrite(fd, bytes, size, 0) == static_cast<ssize_t>(size) &&
                       ftruncate(fd, static_cast<off_t>(size)) == 0;
  if (fd >= 0) close(fd);
  if (!written) throw std::runtime_error("cannot write " + path);
}

void BenchGame::Write(const std::string& name, const std::vector<unsigned char>& bytes) const {
  WriteBytes(name, bytes.data(), bytes.size());
}

void BenchGame::Write(const std::string& name, std::string_view text) const {
  WriteBytes(name, text.data(), text.size());
}

}  // namespace tarnwick::bench
