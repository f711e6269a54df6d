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

Bytes HullSpecRecords(const std::vector<HullNumbers>& hulls) {
  std::vector<std::string> names;
  for (std::size_t k = 1; k <= hulls.size(); ++k) {
    names.push_back(Padded("Hull " + std::to_string(k), 30));
  }
  Bytes bytes = SpecRecords(60, names);
  for (std::size_t k = 0; k < hulls.size(); ++k) {
    const HullNumbers& hull = hulls[k];
    const std::size_t start = k * 60;
    const auto word = [&](std::size_t at, std::int32_t value) {
      bytes.at(start + at) = static_cast<std::uint8_t>(value & 0xFF);
      bytes.at(start + at + 1) = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    };
    word(40, hull.fuel);
    word(42, hull.crew);
    word(44, hull.engines);
    word(50, hull.cargo);
    word(52, hull.bays);
    word(54, hull.tubes);
    word(56, hull.beams);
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

namespace tarnwick {

void PrintTo(const HullNumbers& hull, std::ostream* out) {
  *out << "{beams " << hull.beams << ", tubes " << hull.tubes << ", bays " << hull.bays << ", crew "
       << hull.crew << ", cargo " << hull.cargo << ", fuel " << hull.fuel << ", engines "
       << hull.engines << "}";
}

}  // namespace tarnwick
