#include "files/open_files.h"

#include "files/file_names.h"

namespace tarnwick {

ByteFile* OpenFiles::Held(const std::string& name) const {
  for (const auto& file : files_) {
    if (SameIgnoringCase(file->FoundName(), name)) return file.get();
  }
  return nullptr;
}

ByteFile* OpenFiles::Find(const std::string& name) {
  if (ByteFile* held = Held(name)) return held;
  auto file = std::make_unique<ByteFile>();
  file->Bind(name);
  if (!(access_ == Access::kReadWrite ? file->Open() : file->OpenForReading())) return nullptr;
  files_.push_back(std::move(file));
  return files_.back().get();
}

}  // namespace tarnwick
