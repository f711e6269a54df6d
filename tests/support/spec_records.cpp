/*
 * Builds the bytes of a specification file and pads names for it.
 */
#include "spec_records.h"

namespace tarnwick::testing {

Bytes SpecRecords(int record_size, const std::vector<std::string>& names) {
  Bytes bytes(names.size() * static_cast<std::size_t>(record_size), 0xEE);
  std::size_t start = 0;
  for (const std::string& name : names) {
    // A name must fit record_size: a longer one runs into the next record, or makes at() throw in
    // the last.
    for (std::size_t i = 0; i < name.size(); ++i)
      bytes.at(start + i) = static_cast<std::uint8_t>(name[i]);
    start += static_cast<std::size_t>(record_size);
  }
  return bytes;
}

std::string Padded(const std::string& text, std::size_t width) {
  std::string padded = text;
  // resize also cuts a text longer than width.
  padded.resize(width, ' ');
  return padded;
}

}  // namespace tarnwick::testing
