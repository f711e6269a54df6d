#include "record_writer.h"

#include <stdexcept>

namespace tarnwick::demo {

// The leading word holds the record count; the optional closing word is left 0.
Bytes BlankHostFile(int records, std::size_t record_size, bool closing_word) {
  Bytes bytes(2 + static_cast<std::size_t>(records) * record_size + (closing_word ? 2 : 0), 0);
  RecordWriter(bytes, 0).Word(0, records);
  return bytes;
}

void NumberRecords(Bytes& bytes, int records, std::size_t record_size) {
  for (int number = 1; number <= records; ++number) {
    RecordWriter(bytes, HostRecordStart(number, record_size)).Word(0, number);
  }
}

std::size_t HostRecordStart(int number, std::size_t record_size) {
  return 2 + static_cast<std::size_t>(number - 1) * record_size;
}

void RecordWriter::Byte(std::size_t offset, int value) {
  // A generator writing past its record is a fault of ours, not a demo value.
  bytes_.at(start_ + offset) = static_cast<std::uint8_t>(value & 0xFF);
}

// Negative values come out in two's complement: -300 is stored as D4 FE.
void RecordWriter::Word(std::size_t offset, int value) {
  Byte(offset, value);
  Byte(offset + 1, value >> 8);
}

void RecordWriter::Long(std::size_t offset, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < 4; ++i) Byte(offset + i, static_cast<int>(bits >> (8 * i)));
}

// Short text is padded with spaces, and text that is too wide throws before a byte is written.
void RecordWriter::Text(std::size_t offset, std::string_view text, std::size_t width) {
  if (text.size() > width) throw std::logic_error("demo text wider than its field");
  for (std::size_t i = 0; i < width; ++i) {
    Byte(offset + i, i < text.size() ? static_cast<unsigned char>(text[i]) : ' ');
  }
}

void RecordWriter::Clear(std::size_t size) {
  for (std::size_t offset = 0; offset < size; ++offset) Byte(offset, 0);
}

// The result is unsigned, 0 to 65535: a stored -300 reads back as 65236.
int ReadWord(const Bytes& bytes, std::size_t at) {
  return bytes.at(at) | bytes.at(at + 1) << 8;
}

}  // namespace tarnwick::demo
