#include "scratch_dir.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace tarnwick::fuzz {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Unusable(const std::string& what) {
  std::perror(what.c_str());
  std::abort();
}

fs::path Base() {
  if (fs::is_directory("/dev/shm")) return "/dev/shm";
  return fs::temp_directory_path();
}

void WriteFile(const fs::path& path, const Bytes& bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) Unusable("create " + path.string());
  // A short write counts as a failure too; an empty file asks for 0 bytes and gets 0.
  if (write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    Unusable("write " + path.string());
  }
  close(fd);
}

Bytes ReadFile(const fs::path& path) {
  Bytes bytes;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) Unusable("open " + path.string());
  std::uint8_t buffer[65536];
  ssize_t count;
  while ((count = read(fd, buffer, sizeof buffer)) > 0)
    bytes.insert(bytes.end(), buffer, buffer + count);
  if (count < 0) Unusable("read " + path.string());
  close(fd);
  return bytes;
}

}  // namespace

ScratchDir::ScratchDir(const Scene& scene) : previous_(fs::current_path()) {
  std::string pattern = (Base() / "tarnwick-fuzz-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, so path_ is taken from pattern
  // afterwards.
  if (mkdtemp(pattern.data()) == nullptr) Unusable("mkdtemp");
  path_ = pattern;
  for (const SceneEntry& entry : scene.entries) {
    if (entry.directory) {
      if (mkdir((path_ / entry.name).c_str(), 0755) != 0) Unusable("mkdir " + entry.name);
    } else {
      WriteFile(path_ / entry.name, entry.bytes);
    }
  }
  fs::current_path(path_);
}

ScratchDir::~ScratchDir() {
  // The error_code forms keep a failed cleanup from throwing out of a destructor.
  std::error_code ignored;
  fs::current_path(previous_, ignored);
  fs::remove_all(path_, ignored);
}

void ScratchDir::Write(std::string_view name, std::string_view text) const {
  WriteFile(path_ / name, Bytes(text.begin(), text.end()));
}

Snapshot ScratchDir::Read() const {
  Snapshot snapshot;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(path_.c_str()), closedir);
  if (!dir) Unusable("opendir " + path_.string());
  while (const dirent* entry = readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat status {};
    // lstat does not follow links, so a symbolic link is recorded by name alone, with no bytes;
    // only regular files are opened.
    if (lstat((path_ / name).c_str(), &status) != 0) Unusable("lstat " + name);
    DirEntry& seen = snapshot[name];
    seen.directory = S_ISDIR(status.st_mode);
    if (S_ISREG(status.st_mode)) seen.bytes = ReadFile(path_ / name);
  }
  return snapshot;
}

}  // namespace tarnwick::fuzz
