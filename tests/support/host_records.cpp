/*
 * Builds record files as byte vectors and reads and writes little-endian numbers in them. The
 * number functions use at(), so a position past the end throws std::out_of_range.
 */
#include "host_records.h"

namespace tarnwick::testing {

Bytes PatternedBytes(std::size_t size) {
  Bytes bytes(size);
  // Gives 3, 10, 17 and so on modulo 256; the run repeats only after 256 bytes.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
  return bytes;
}

Bytes HostFileBytes(int count, int record_size) {
  Bytes bytes(2 + static_cast<std::size_t>(count) * static_cast<std::size_t>(record_size), 0);
  PutLittleEndian(bytes, 0, 500, 2);
  return bytes;
}

std::size_t RecordStart(int record, int record_size) {
  // With 60-byte records, record 3 starts at 2 + 2 * 60 = 122.
  return 2 + static_cast<std::size_t>(record - 1) * static_cast<std::size_t>(record_size);
}

std::uint32_t ReadLittleEndian(const Bytes& bytes, std::size_t position, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = value << 8 | bytes.at(position + i);
  return value;
}

std::int16_t ReadSignedWord(const Bytes& bytes, std::size_t position) {
  return static_cast<std::int16_t>(ReadLittleEndian(bytes, position, 2));
}

void PutLittleEndian(Bytes& bytes, std::size_t position, std::uint32_t value, int width) {
  for (int i = 0; i < width; ++i)
    bytes.at(position + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace tarnwick::testing
