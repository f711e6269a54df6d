// A temporary game directory that a test works in, and its files' bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tarnwick::testing {

using Bytes = std::vector<std::uint8_t>;

// Makes a fresh empty directory and changes into it; changes back and removes it after.
class GameDir {
 public:
  GameDir();
  ~GameDir();
  GameDir(const GameDir&) = delete;
  GameDir& operator=(const GameDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  void Write(const std::string& name, const Bytes& bytes) const;
  Bytes Read(const std::string& name) const;
  static Bytes ReadFile(const std::filesystem::path& path);
  bool Exists(const std::string& name) const;
  // Copies every file of a folder in (the real game, read in place).
  void CopyFrom(const std::filesystem::path& folder) const;

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// Every regular file of a directory by name, with its bytes; links, devices and folders are
// named with no bytes, never followed.
std::map<std::string, Bytes> FilesIn(const std::filesystem::path& directory);

// The real game's folder, or an empty path when it is absent.
std::filesystem::path RealGameDir();

}  // namespace tarnwick::testing
