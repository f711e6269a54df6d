// A change's fields grouped into the runs each written with one call: the fields of one record,
// and of records that follow one another in the file, from the first changed byte to the last.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "journal/field_writes.h"

namespace tarnwick {

struct WriteRun {
  ByteFile* file;
  std::uint32_t start;             // the first byte of the run's first field
  std::uint32_t end;               // past the last byte of its last field
  std::vector<std::size_t> lines;  // into ChangeFields::lines, by position
};

// The runs of the fields, each file's in the order of their bytes. Two fields next to each
// other in a file are in one run where they touch, or where they are of one record or of two
// records one after the other and the change read every byte between them (ChangeFields::read).
std::vector<WriteRun> WriteRuns(const ChangeFields& fields);

// The run's bytes as the change leaves them (new) or found them (old): each field's, and the
// bytes between as the change read them.
enum class Side { kOld, kNew };
std::vector<std::uint8_t> RunBytes(const ChangeFields& fields, const WriteRun& run, Side side);

}  // namespace tarnwick
