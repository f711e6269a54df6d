// Fields of game files read a block at a time, so that the fields of a change to every record
// cost one read, and a field of a file of any length costs one block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "files/byte_file.h"

namespace tarnwick {

class FieldReader {
 public:
  // The width bytes at position; RunTimeError 100 at the first byte past the end of the file.
  std::vector<std::uint8_t> Read(ByteFile& file, std::uint32_t position, std::size_t width);

 private:
  struct Block {
    ByteFile* file;
    std::uint32_t start;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Block> blocks_;  // the one read last of each file
};

}  // namespace tarnwick
