// Component names from the game's specification files: the screens look them up through
// SpecFile, the command line in a file's bytes read once, both by one rule.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/byte_file.h"
#include "records/record_layout.h"
#include "records/spec_kinds.h"

namespace tarnwick {

// The file a row's value names a component in (the ship's engine, hull, beam weapon and
// torpedo system), or null for a row that names none.
const SpecKind* ShownSpecKind(Shown shown);

// Binds SpecFile to the kind's file and opens it for reading, with the run-time test.
void OpenSpecFile(const SpecKind& kind);

// Closes the file OpenSpecFile opened, with the run-time test.
void CloseSpecFile();

// Whether the kind's file can be opened; SpecFile is closed again at once.
bool SpecFileOpens(const SpecKind& kind);

// The name of component number 1 to 255 from the open SpecFile, every byte as stored. A
// number whose record does not lie wholly inside the file gives the marker "(unknown)"
// padded to the name's width instead, and nothing is read past the end.
std::string SpecNameText(const SpecKind& kind, std::int16_t number);

// The same name from the bytes of the kind's file (SpecTables::Bytes).
std::string SpecNameIn(const SpecKind& kind, std::int16_t number,
                       std::span<const std::uint8_t> file);

// One slot of a race list: opens hullspec.dat with the run-time test, gives the name of a
// hull number other than 0 (an empty text for 0, which the caller names), and closes the
// file again.
std::string RaceListHullText(std::int16_t number);

}  // namespace tarnwick
