// The temporary game directory of one run, in memory where the machine offers it.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "game_scene.h"

namespace tarnwick::fuzz {

struct DirEntry {
  Bytes bytes;
  bool directory = false;
  bool operator==(const DirEntry&) const = default;
};

// Every name in a directory with what it holds.
using Snapshot = std::map<std::string, DirEntry>;

// Makes a fresh directory, puts the scene's entries in it and changes into it; changes back
// and removes it when it goes.
class ScratchDir {
 public:
  explicit ScratchDir(const Scene& scene);
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  Snapshot Read() const;
  // Puts a file of the text into the directory.
  void Write(std::string_view name, std::string_view text) const;

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

}  // namespace tarnwick::fuzz
