// What the program's file handles share: a name found ignoring case, a descriptor, and a
// position that failures are reported at.
#pragma once

#include <cstdint>
#include <string>

#include <sys/stat.h>
#include <sys/types.h>

namespace tarnwick {

class FileHandle {
 public:
  FileHandle() = default;
  ~FileHandle() { CloseQuietly(); }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  // The file's name as the program spells it; found ignoring case when opened.
  void Bind(std::string name);
  bool IsOpen() const { return fd_ >= 0; }
  // The name as found on disk at the last open, in the case it has there.
  const std::string& FoundName() const { return found_name_; }

 protected:
  // Closes what was open, then opens the bound name; false on failure, with errno set.
  // On success opened_ describes the file as last looked at: where an open for reading alone
  // trusted the name as spelt, as the open that found it a regular file saw it.
  bool OpenDescriptor(int flags, mode_t mode = 0);
  void RequireOpen(const char* operation) const;  // fails with 103 when closed
  // Throws the run-time error for the operation at the current position.
  [[noreturn]] void Fail(int number, const char* operation) const;
  [[noreturn]] void Fail(int number, const char* operation, std::uint32_t position) const;
  void CloseDescriptor();  // with the run-time test
  void CloseQuietly();

  std::string name_;
  std::string found_name_;
  int fd_ = -1;
  struct stat opened_ {};
  std::uint32_t position_ = 0;

 private:
  bool OpenAsSpelt(int flags, mode_t mode);

  // The name as spelt led to a regular file at the last open. An open for reading alone
  // trusts that and does not look at the file again: a specification file is opened for
  // every name looked up, and one made into something else meanwhile fails at its first read.
  bool spelt_is_regular_ = false;
};

}  // namespace tarnwick
