// Rows by name in one flat table: the names of a kind's rows are short codes and keys, looked
// up again and again for every record, where a node-based map spends its time hashing and
// following links.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "records/record_layout.h"

namespace tarnwick {

class NameTable {
 public:
  // Keeps the first row added under a name (null too); the name's text must outlive the table.
  void Add(std::string_view name, const RecordField* row);
  // The row added under the name; nullopt for a name never added.
  std::optional<const RecordField*> Find(std::string_view name) const;

 private:
  struct Entry {
    std::string_view name;
    std::uint32_t hash = 0;
    const RecordField* row = nullptr;
    bool used = false;
  };
  std::size_t Slot(std::string_view name) const;
  std::vector<Entry> entries_ = std::vector<Entry>(16);
  std::size_t used_ = 0;
};

}  // namespace tarnwick
