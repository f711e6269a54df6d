#include "gamedata/spec_names.h"

#include <string>

#include "console/console.h"
#include "files/game_files.h"

namespace tarnwick {

namespace {

constexpr std::string_view kUnknownMarker = "(unknown)";

void PutNameByte(NameOutput output, std::uint8_t byte) {
  if (output == NameOutput::kScreen) {
    WriteChar(byte);
  } else {
    ReportFile.Write(std::string_view(reinterpret_cast<const char*>(&byte), 1));
  }
}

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

void ShowSpecName(NameOutput output, const SpecKind& kind, std::int16_t number) {
  if (!RecordInsideFile(kind, number)) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(kind.name_length); ++i) {
      PutNameByte(output, i < kUnknownMarker.size() ? kUnknownMarker[i] : ' ');
    }
    return;
  }
  SpecFile.Seek(static_cast<std::uint32_t>(number - 1) * kind.record_size);
  for (int i = 0; i < kind.name_length; ++i) PutNameByte(output, ReadSpecByte());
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
