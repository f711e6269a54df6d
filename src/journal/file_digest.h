// A game file's size and CRC-32, as the journal's commit lines record them.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "files/byte_file.h"
#include "journal/journal_change.h"

namespace tarnwick {

// Bytes to be written at a position of a file.
struct FilePatch {
  std::uint32_t position;
  std::span<const std::uint8_t> bytes;
};

// The file's digest under its name as found, as it would be with the patches written over it
// (none: as it is); a patch past the end lengthens it with zeros first, as a positioned write
// does. Patches must not overlap. The file is read a block at a time.
FileDigest DigestWith(ByteFile& file, std::vector<FilePatch> patches = {});

bool SameDigest(const FileDigest& one, const FileDigest& other);  // size and CRC-32

}  // namespace tarnwick
