#include "files/open_files.h"

#include <cerrno>

#include "files/file_names.h"

namespace tarnwick {

ByteFile* OpenFiles::Held(const std::string& name) const {
  for (const auto& file : files_) {
    if (SameIgnoringCase(file->GameName(), name)) return file.get();
  }
  return nullptr;
}

ByteFile* OpenFiles::Find(const std::string& name) {
  if (ByteFile* held = Held(name)) return held;
  auto file = std::make_unique<ByteFile>();
  file->Bind(name);
  if (!(access_ == Access::kReadWrite ? file->Open() : file->OpenForReading())) {
    // The file's release must not change the open's errno, which the caller tells.
    const int error = errno;
    file.reset();
    errno = error;
    return nullptr;
  }
  files_.push_back(std::move(file));
  return files_.back().get();
}

}  // namespace tarnwick
