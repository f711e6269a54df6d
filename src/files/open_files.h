// Game files opened by name for one command, each once whatever the case of its name, and
// each open as long as this is.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "files/byte_file.h"

namespace tarnwick {

class OpenFiles {
 public:
  enum class Access { kReadOnly, kReadWrite };
  explicit OpenFiles(Access access) : access_(access) {}

  // The file of that name, matched ignoring case, opened at the first call (ByteFile::Open or
  // OpenForReading); null while it counts as missing, errno then telling why.
  ByteFile* Find(const std::string& name);

  // The file of that name, matched ignoring case, where it is open already; null otherwise.
  ByteFile* Held(const std::string& name) const;

  // The files open so far, in the order they were first found.
  const std::vector<std::unique_ptr<ByteFile>>& All() const { return files_; }

 private:
  Access access_;
  std::vector<std::unique_ptr<ByteFile>> files_;
};

}  // namespace tarnwick
