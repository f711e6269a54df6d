// The numbers in the game's component specification files that checks need beside the
// names: how many records each file holds, and what each hull carries and has room for.
// Each file is read once, whole, through a file of its own (never SpecFile), for reading
// alone and found ignoring case; a missing one gives nothing and stops no caller.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "records/spec_kinds.h"

namespace tarnwick {

// A hull's record in hullspec.dat, its words read signed as the game's host reads them.
struct HullNumbers {
  std::int32_t beams;    // the most beam weapons it mounts
  std::int32_t tubes;    // the most torpedo launchers
  std::int32_t bays;     // fighter bays
  std::int32_t crew;     // a full crew
  std::int32_t cargo;    // cargo room in kt
  std::int32_t fuel;     // the fuel tank in kt
  std::int32_t engines;  // engines it takes
  friend bool operator==(const HullNumbers&, const HullNumbers&) = default;
};

// For one command: what it asks of the files is read at the first question.
class SpecTables {
 public:
  // The whole records of the kind's file (one cut short at its end does not count), or
  // nullopt when the file is missing.
  std::optional<std::int32_t> RecordCount(const SpecKind& kind);
  // Hull number 1 to the count's numbers, or nullopt for a number without a whole record.
  std::optional<HullNumbers> Hull(std::int32_t number);
  // The name of record number (from 1) of the kind's file as the file holds its bytes, padding
  // and all; empty for a number without a whole record.
  std::span<const std::uint8_t> NameBytes(const SpecKind& kind, std::int32_t number);
  // Every byte of the kind's file, or null when it is missing.
  const std::vector<std::uint8_t>* Bytes(const SpecKind& kind);

 private:
  // Kinds that name one file, in any case, share its bytes.
  struct FileBytes {
    std::string_view name;
    std::optional<std::vector<std::uint8_t>> bytes;
  };
  std::vector<FileBytes> files_;
};

}  // namespace tarnwick
