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
  // The name as the game's directory would hold it: a file found in the root directory is
  // named by its name alone, as the game's own copy would be, so the journal names it the
  // same wherever a host keeps it, and undo finds it as every command does.
  std::string GameName() const;
  // Throws RunTimeError 116 (ESTALE) for the operation unless the name the file was found
  // under still leads to the open file. Another program may have renamed a copy over it (as
  // cp and mv replace a file), removed it or renamed it away; what is written then reaches a
  // file nobody reads. A link of that name is followed, as the open followed it.
  void RequireStillAtName(const char* operation) const;

 protected:
  // Closes what was open, then opens the bound name without ever waiting, whatever the name
  // leads to. True when it leads to a regular file, which opened_ then describes. False when
  // the file counts as missing, with errno saying why: no such name (ENOENT), a directory
  // (EISDIR), any other kind of file (ENXIO), no right to open it so (EACCES, EPERM, EROFS).
  // Any other failure (no descriptor or memory left, an I/O error) throws RunTimeError.
  // A file kept in the root directory (files/root_directory.h) that the game's directory has
  // under no name of any case is looked for there.
  // With trust_earlier_look, the name as spelt, when an earlier open found it a regular
  // file, is opened without another look (opened_ then stays as that open saw the file).
  bool OpenDescriptor(int flags, bool trust_earlier_look = false);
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
  // Opens the path as the name found when it leads to a regular file; false with errno
  // saying why not.
  bool OpenAsFound(const std::string& path, int flags);

  // The name as spelt led to a regular file at the last open that looked.
  bool spelt_is_regular_ = false;
};

}  // namespace tarnwick
