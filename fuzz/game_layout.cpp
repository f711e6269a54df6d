#include "game_layout.h"

namespace tarnwick::fuzz {

bool IsSpecification(GameFile file) {
  return file == GameFile::kHulls || file == GameFile::kEngines || file == GameFile::kBeams ||
         file == GameFile::kTorpedoes;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

const FileLayout* LayoutNamed(std::string_view name) {
  for (const FileLayout& layout : kGameFiles) {
    if (SameIgnoringCase(layout.name, name)) return &layout;
  }
  for (const FileLayout& layout : kNamedRecordFiles) {
    if (SameIgnoringCase(layout.name, name)) return &layout;
  }
  return SameIgnoringCase(kShipPlaces.name, name) ? &kShipPlaces : nullptr;
}

bool IsGameDataName(std::string_view name) {
  for (const NamesLayout& names : kNamesFiles) {
    if (SameIgnoringCase(names.name, name)) return true;
  }
  return LayoutNamed(name) != nullptr || SameIgnoringCase(name, kJournal) ||
         SameIgnoringCase(name, kNextTurn.name);
}

}  // namespace tarnwick::fuzz
