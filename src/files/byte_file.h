// A game file opened as a sequence of bytes, read one byte at a time and written a field at
// a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "files/file_handle.h"

namespace tarnwick {

class ByteFile : public FileHandle {
 public:
  // Opens the existing file for reading and writing, never waiting. It must be a regular
  // file (or a link that leads to one) that the user may write and that bears no read-only
  // mark; otherwise it counts as missing: false, with errno set, and nothing thrown. Any
  // other failure to open (no descriptor or memory left, an I/O error) throws RunTimeError.
  bool Open();
  // The same for reading alone, for files the program never writes.
  bool OpenForReading();
  // The same with the run-time test: a missing file throws RunTimeError too, with errno's
  // number (2 for no such name, 21 for a directory, 6 for another kind of file). A name that
  // the last open which looked found a regular file is not looked at again: a specification
  // file is opened for every name looked up, after one open without the test has found it.
  void OpenForReadingWithTest();

  // Every operation below throws RunTimeError on failure.
  void Seek(std::uint32_t position);  // past the end is no error; the next read fails
  // Fails with 100 at exactly the first byte past the end. Bytes already read ahead are
  // taken here; records and names are read a byte at a time.
  std::uint8_t ReadByte() {
    if (IsOpen() && position_ - buffer_start_ < buffer_.size()) {
      return buffer_[position_++ - buffer_start_];
    }
    return ReadByteFromFile();
  }
  // Whether the file holds count bytes (at most a record's) from the position on; they are
  // read ahead. Fails only when the read does.
  bool HoldsAhead(std::size_t count);
  void Sync();           // what was written reaches the storage device
  std::uint32_t Size();  // the file's length in bytes
  // Whether bytes were written since the last Sync; they may not yet be on the device.
  bool HasUnsyncedWrites() const { return unsynced_writes_; }
  void Close();

  // Positioned access for journaled changes; neither moves the position of the calls above.
  // Reads count bytes at position with one call; fails with 100 at the first byte past the end.
  std::vector<std::uint8_t> ReadAt(std::uint32_t position, std::size_t count);
  // Writes all bytes at position with one call, so a field is never half old, half new; a
  // write cut short fails with 101.
  void WriteAt(std::uint32_t position, std::span<const std::uint8_t> bytes);

 private:
  std::uint8_t ReadByteFromFile();
  void FillReadAhead();
  void ReadAhead();  // as many bytes as there are, up to the read-ahead's size

  bool unsynced_writes_ = false;
  // Bytes read ahead from buffer_start_; dropped on every seek and write.
  std::vector<std::uint8_t> buffer_;
  std::uint32_t buffer_start_ = 0;
};

}  // namespace tarnwick
