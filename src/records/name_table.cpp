#include "records/name_table.h"

#include <cstdint>
#include <utility>

namespace tarnwick {

namespace {

// FNV-1a, its high bits folded down: a product's low bits hear only the low bits of each
// letter.
std::uint32_t Hash(std::string_view name) {
  std::uint32_t hash = 2'166'136'261U;
  for (const char c : name) hash = (hash ^ static_cast<std::uint8_t>(c)) * 16'777'619U;
  return hash ^ (hash >> 16);
}

}  // namespace

// The entry that holds the name, or the empty one where it would go: the table is a power of
// two long and never more than half full, so that probing ends soon.
std::size_t NameTable::Slot(std::string_view name) const {
  const std::size_t mask = entries_.size() - 1;
  const std::uint32_t hash = Hash(name);
  std::size_t slot = hash & mask;
  while (entries_[slot].used && (entries_[slot].hash != hash || entries_[slot].name != name)) {
    slot = (slot + 1) & mask;
  }
  return slot;
}

void NameTable::Add(std::string_view name, const RecordField* row) {
  if (2 * (used_ + 1) > entries_.size()) {
    std::vector<Entry> old(2 * entries_.size());
    std::swap(old, entries_);
    used_ = 0;
    for (const Entry& entry : old) {
      if (entry.used) Add(entry.name, entry.row);
    }
  }
  Entry& entry = entries_[Slot(name)];
  if (entry.used) return;
  entry = {name, Hash(name), row, true};
  ++used_;
}

std::optional<const RecordField*> NameTable::Find(std::string_view name) const {
  const Entry& entry = entries_[Slot(name)];
  if (!entry.used) return std::nullopt;
  return entry.row;
}

}  // namespace tarnwick
