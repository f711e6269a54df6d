// The demo game in a temporary folder that a benchmark works in.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick::bench {

// Writes the demo game into a fresh folder and changes into it; changes back and removes it
// after. The folder is on memory-backed storage (/dev/shm) where there is some, so that a
// flush reaches no device and costs next to nothing on both sides of a ratio; the flush is
// timed on its own (FlushFolder).
class BenchGame {
 public:
  BenchGame();
  ~BenchGame();
  BenchGame(const BenchGame&) = delete;
  BenchGame& operator=(const BenchGame&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::vector<unsigned char> Read(const std::string& name) const;
  void Write(const std::string& name, const std::vector<unsigned char>& bytes) const;
  void Write(const std::string& name, std::string_view text) const;

 private:
  void WriteBytes(const std::string& name, const void* bytes, std::size_t size) const;

  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// A folder on the storage device that holds the build, for timing flushes on their own.
std::filesystem::path FlushFolder();

}  // namespace tarnwick::bench
