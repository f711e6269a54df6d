#include "editors/record_bytes.h"

#include "entry/read_host_byte.h"

namespace tarnwick {

std::span<const std::uint8_t> ReadThrough(RecordBytes& record, int end) {
  for (; record.read < end; ++record.read) record.bytes[record.read] = ReadHostByte();
  return std::span(record.bytes).first(static_cast<std::size_t>(record.read));
}

}  // namespace tarnwick
