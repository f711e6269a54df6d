/*
 * Fills the record buffer forwards only, so a byte already in is not read from the file again.
 */
#include "editors/record_bytes.h"

namespace tarnwick {

// A smaller end than before reads nothing and returns the longer stretch already in; end must not
// exceed kLargestRecord.
std::span<const std::uint8_t> ReadThrough(RecordBytes& record, int end) {
  for (; record.read < end; ++record.read) record.bytes[record.read] = record.file.ReadByte();
  return std::span(record.bytes).first(static_cast<std::size_t>(record.read));
}

}  // namespace tarnwick
