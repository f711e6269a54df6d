// Field-by-field writing of little-endian records into a file's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tarnwick::demo {

using Bytes = std::vector<std::uint8_t>;

// A host file of zeroed records behind its prefix word (the record count), with room
// for a closing word when the game writes one.
Bytes BlankHostFile(int records, std::size_t record_size, bool closing_word);

// Each record's own number in its first word, as a host keeps it in every record of ship.hst
// and bdata.hst, an empty one too.
void NumberRecords(Bytes& bytes, int records, std::size_t record_size);

// The little-endian word at a byte position.
int ReadWord(const Bytes& bytes, std::size_t at);

// Where record number (from 1) begins in a host file.
std::size_t HostRecordStart(int number, std::size_t record_size);

class RecordWriter {
 public:
  RecordWriter(Bytes& bytes, std::size_t start) : bytes_(bytes), start_(start) {}

  void Byte(std::size_t offset, int value);
  // Negative values are stored as their two's complement, as the game keeps happiness.
  void Word(std::size_t offset, int value);
  void Long(std::size_t offset, std::int32_t value);
  // The text byte for byte, padded with blanks to width.
  void Text(std::size_t offset, std::string_view text, std::size_t width);
  int ReadWord(std::size_t offset) const {
    return tarnwick::demo::ReadWord(bytes_, start_ + offset);
  }
  void Clear(std::size_t size);  // every byte of the record zero

 private:
  Bytes& bytes_;
  std::size_t start_;
};

}  // namespace tarnwick::demo
