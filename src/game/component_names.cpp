#include "game/component_names.h"

#include "files/byte_file.h"

namespace tarnwick {

namespace {

constexpr std::string_view kUnknown = "(unknown)";

}  // namespace

std::string ComponentNames::Name(const SpecKind& kind, std::int16_t number) {
  const std::vector<std::uint8_t>* bytes = specs_.Bytes(kind);
  if (bytes == nullptr) {
    // The open the screen makes, which fails as it does there.
    ByteFile file;
    file.Bind(std::string(kind.file_name));
    file.OpenForReadingWithTest();
    bytes = specs_.Bytes(kind);
    if (bytes == nullptr) file.Close();
  }
  // As on the screen, the file must open even for 0, which has no record.
  if (number == 0) return "None";
  return SpecNameIn(kind, number, *bytes);
}

std::optional<std::string> ComponentNames::NameIfPresent(const SpecKind& kind,
                                                         std::int16_t number) {
  if (!Present(kind)) return std::nullopt;
  return Name(kind, number);
}

bool ComponentNames::Present(const SpecKind& kind) {
  return specs_.Bytes(kind) != nullptr;
}

std::optional<std::string> ComponentNames::ListHullName(std::int32_t race, std::int32_t slot) {
  if (!lists_.Present()) return std::nullopt;
  const std::optional<std::int32_t> hull = lists_.HullInSlot(race, slot);
  if (!hull) return std::string(kUnknown);
  if (*hull == 0) return "Empty";
  return NameIfPresent(kRaceListHullSpec, static_cast<std::int16_t>(*hull));
}

}  // namespace tarnwick
