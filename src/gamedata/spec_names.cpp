#include "gamedata/spec_names.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>

#include "files/game_files.h"

namespace tarnwick {

namespace {

constexpr std::string_view kUnknownMarker = "(unknown)";

// The one rule of where number's name lies and when it is unknown: its record starts
// number - 1 records into the file, a 32-bit position, and must lie wholly inside the file;
// else the marker, padded to the name's width, stands for it and nothing is read.
// holds(position, count) tells whether the file holds count bytes from position on, and
// next_byte() then gives them in turn.
template <typename Holds, typename NextByte>
std::string NameThrough(const SpecKind& kind, std::int16_t number, Holds holds,
                        NextByte next_byte) {
  const auto length = static_cast<std::size_t>(kind.name_length);
  if (!holds(static_cast<std::uint32_t>(number - 1) * kind.record_size,
             static_cast<std::size_t>(kind.record_size))) {
    std::string marker(kUnknownMarker);
    marker.resize(length, ' ');
    return marker;
  }
  std::string name;
  name.reserve(length);
  for (std::size_t i = 0; i < length; ++i) name += static_cast<char>(next_byte());
  return name;
}

}  // namespace

const SpecKind* ShownSpecKind(Shown shown) {
  switch (shown) {
    case Shown::kEngineName:
      return &kEngineSpec;
    case Shown::kHullName:
      return &kHullSpec;
    case Shown::kBeamName:
      return &kBeamSpec;
    case Shown::kTorpedoName:
      return &kTorpedoSpec;
    default:
      return nullptr;
  }
}

void OpenSpecFile(const SpecKind& kind) {
  SpecFile.Bind(std::string(kind.file_name));
  SpecFile.OpenForReadingWithTest();
}

void CloseSpecFile() {
  SpecFile.Close();
}

bool SpecFileOpens(const SpecKind& kind) {
  SpecFile.Bind(std::string(kind.file_name));
  if (!SpecFile.OpenForReading()) return false;
  SpecFile.Close();
  return true;
}

std::string SpecNameText(const SpecKind& kind, std::int16_t number) {
  return NameThrough(
      kind, number,
      [](std::uint32_t position, std::size_t count) {
        SpecFile.Seek(position);
        return SpecFile.HoldsAhead(count);
      },
      [] { return SpecFile.ReadByte(); });
}

std::string SpecNameIn(const SpecKind& kind, std::int16_t number,
                       std::span<const std::uint8_t> file) {
  std::size_t at = 0;
  return NameThrough(
      kind, number,
      [&](std::uint32_t position, std::size_t count) {
        at = position;
        return std::uint64_t{position} + count <= file.size();
      },
      [&] { return file[at++]; });
}

std::string RaceListHullText(std::int16_t number) {
  OpenSpecFile(kRaceListHullSpec);
  std::string name;
  // Number 0 would place the record before the file's start, so only the look-up is skipped; the
  // file is opened and closed either way.
  if (number != 0) name = SpecNameText(kRaceListHullSpec, number);
  SpecFile.Close();
  return name;
}

}  // namespace tarnwick
