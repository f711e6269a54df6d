#include "rules/entry_keys.h"

namespace tarnwick {

namespace {

constexpr std::size_t kMaxEntryLength = 10;

}  // namespace

char UpperCaseKey(char key) {
  return key >= 'a' && key <= 'z' ? static_cast<char>(key - 'a' + 'A') : key;
}

void AddEntryKey(std::string& entry, char key, EntryKind kind) {
  if (entry.size() < kMaxEntryLength) entry += key;
  if (kind == EntryKind::kRace && key == 'A') entry = "10";
  if (kind == EntryKind::kRace && key == 'B') entry = "11";
}

std::string NormalisedEntry(std::string_view keys, EntryKind kind) {
  std::string entry;
  for (const char key : keys) AddEntryKey(entry, UpperCaseKey(key), kind);
  return entry;
}

}  // namespace tarnwick
