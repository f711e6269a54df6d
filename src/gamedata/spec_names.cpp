#include "gamedata/spec_names.h"

#include <string>

#include "console/console.h"
#include "files/game_files.h"

namespace tarnwick {

namespace {

constexpr std::string_view kUnknownMarker = "(unknown)";

bool RecordInsideFile(const SpecKind& kind, std::int16_t number) {
  const std::uint32_t end = static_cast<std::uint32_t>(number) * kind.record_size;
  return end <= SpecFile.Size();
}

}  // namespace

void OpenSpecFile(const SpecKind& kind) {
  SpecFile.Bind(std::string(kind.file_name));
  SpecFile.OpenForReadingWithTest();
}

bool TestSpecFile(const SpecKind& kind) {
  SpecFile.Bind(std::string(kind.file_name));
  if (!SpecFile.OpenForReading()) return false;
  SpecFile.Close();
  return true;
}

std::string SpecNameText(const SpecKind& kind, std::int16_t number) {
  const auto length = static_cast<std::size_t>(kind.name_length);
  if (!RecordInsideFile(kind, number)) {
    std::string marker(kUnknownMarker);
    marker.resize(length, ' ');
    return marker;
  }
  SpecFile.Seek(static_cast<std::uint32_t>(number - 1) * kind.record_size);
  std::string name;
  for (std::size_t i = 0; i < length; ++i) name += static_cast<char>(ReadSpecByte());
  return name;
}

void ShowSpecName(NameOutput output, const SpecKind& kind, std::int16_t number) {
  const std::string name = SpecNameText(kind, number);
  if (output == NameOutput::kScreen) {
    WriteText(name);
  } else {
    ReportFile.Write(name);
  }
}

std::string LookUpSpecNameText(const SpecKind& kind, std::int16_t number) {
  OpenSpecFile(kind);
  std::string name = SpecNameText(kind, number);
  SpecFile.Close();
  return name;
}

void LookUpRaceListHull(NameOutput output, std::int16_t number) {
  OpenSpecFile(kRaceListHullSpec);
  if (number != 0) ShowSpecName(output, kRaceListHullSpec, number);
  SpecFile.Close();
}

std::uint8_t ReadSpecByte() {
  return SpecFile.ReadByte();
}

}  // namespace tarnwick
