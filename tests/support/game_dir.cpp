/*
 * Gives a test a working directory of its own and moves bytes in and out of it. The constructor
 * remembers the old working directory before it enters the new one, and the destructor undoes this
 * in reverse. Names given to Write, Read and Exists are joined to the directory's path.
 */
#include "game_dir.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include <stdlib.h>

namespace tarnwick::testing {

namespace fs = std::filesystem;

GameDir::GameDir() : previous_(fs::current_path()) {
  std::string pattern = (fs::temp_directory_path() / "tarnwick-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  fs::current_path(path_);
}

GameDir::~GameDir() {
  // The error_code overloads report failure here instead of throwing, which a destructor must not
  // do.
  std::error_code ignored;
  fs::current_path(previous_, ignored);
  // A test may have taken the owner's rights away, and remove_all needs them to list and delete
  // entries.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

void GameDir::Write(const std::string& name, const Bytes& bytes) const {
  std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // A failed open also leaves the stream in a failed state, so this covers both.
  if (!out) throw std::runtime_error("cannot write " + name);
}

Bytes GameDir::Read(const std::string& name) const {
  return ReadFile(path_ / name);
}

Bytes GameDir::ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool GameDir::Exists(const std::string& name) const {
  return fs::exists(path_ / name);
}

void GameDir::CopyFrom(const fs::path& folder) const {
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const fs::path target = path_ / entry.path().filename();
    fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing);
    // copy_file carries permissions over, so a copy of a read-only file could not be rewritten
    // without this.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
  }
}

std::map<std::string, Bytes> FilesIn(const fs::path& directory) {
  std::map<std::string, Bytes> files;
  for (const auto& entry : fs::directory_iterator(directory)) {
    const std::string name = entry.path().filename().string();
    // is_regular_file follows links, hence the second question: a link to a file must not be read.
    files[name] =
        entry.is_regular_file() && !entry.is_symlink() ? GameDir::ReadFile(entry.path()) : Bytes{};
  }
  return files;
}

fs::path RealGameDir() {
  const fs::path dir = TARNWICK_REALGAME_DIR;
  return fs::is_directory(dir) ? dir : fs::path();
}

}  // namespace tarnwick::testing
