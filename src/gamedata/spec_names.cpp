/*
 * Reads component names out of fixed-size records through the one shared SpecFile. SpecNameText
 * needs that file already open on the same kind, and it moves the file's position.
 * LookUpSpecNameText and RaceListHullText open and close it themselves, so SpecFile is closed once
 * they return.
 */
#include "gamedata/spec_names.h"

#include <string>

#include "console/console.h"
#include "files/game_files.h"

namespace tarnwick {

namespace {

constexpr std::string_view kUnknownMarker = "(unknown)";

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
  const auto length = static_cast<std::size_t>(kind.name_length);
  // The record's whole length, not only its name, must lie inside the file.
  SpecFile.Seek(static_cast<std::uint32_t>(number - 1) * kind.record_size);
  // Engine 2 starts at byte 66 and needs the file to reach byte 131, though its name ends at 85.
  if (!SpecFile.HoldsAhead(static_cast<std::size_t>(kind.record_size))) {
    std::string marker(kUnknownMarker);
    // Blanks fill the marker's nine characters up to the name's width, eleven of them for a
    // 20-byte name.
    marker.resize(length, ' ');
    return marker;
  }
  std::string name;
  name.reserve(length);
  for (std::size_t i = 0; i < length; ++i) name += static_cast<char>(ReadSpecByte());
  return name;
}

void ShowSpecName(const SpecKind& kind, std::int16_t number) {
  WriteText(SpecNameText(kind, number));
}

std::string LookUpSpecNameText(const SpecKind& kind, std::int16_t number) {
  OpenSpecFile(kind);
  std::string name = SpecNameText(kind, number);
  SpecFile.Close();
  return name;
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

std::uint8_t ReadSpecByte() {
  return SpecFile.ReadByte();
}

}  // namespace tarnwick
