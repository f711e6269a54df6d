// What a fuzzer's input puts in the game directory before a run, and the keys or command
// lines the run is given.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fault_injection.h"
#include "game_layout.h"

namespace tarnwick::fuzz {

enum class JournalState {
  kAbsent,
  kOff,         // absent, and TARNWICK_JOURNAL=off for the run
  kValid,       // one committed change that agrees with the files
  kTorn,        // the valid one with bytes of the input after it, as a crash leaves a tail
  kHandEdited,  // the valid one with bytes of the input written over it
  kDirectory,   // a directory of the journal's name
  kEmpty,
  kHeaderOnly,
};

struct SceneEntry {
  std::string name;  // as on disk
  Bytes bytes;
  bool directory = false;
};

// What apply is given: show's output of a few records, or bytes of the input, each then
// edited: numbers and texts changed (the input stays whole), bytes overwritten, lines cut
// short or repeated (it breaks).
struct ApplyInput {
  enum class Form { kJson, kCsv, kCsvRaw, kRaw } form = Form::kJson;
  std::string_view kind;  // as show names it
  std::size_t first = 1;  // the records show gives, first to last
  std::size_t last = 1;
  std::span<const std::uint8_t> raw;    // kRaw's text
  std::span<const std::uint8_t> edits;  // four bytes an edit
};

struct Scene {
  // In the order they are made: a folder before what it holds (the second game's files are
  // named inside kSecondGame).
  std::vector<SceneEntry> entries;
  JournalState journal = JournalState::kAbsent;
  std::optional<ApplyInput> apply;       // written into kApplyInput before the run
  FaultPlan fault;                       // a failure or kill at one of the run's calls
  std::span<const std::uint8_t> script;  // what is left of the input
};

// The input, from the front: for each game file three bytes (its name's case or its absence,
// its record count, its length cut short or grown); the journal's byte (with bit 6 set, two
// bytes of a fault after it: FaultPlan) and a length-prefixed blob; a count of patches, each a
// file, a 16-bit position and a byte; with bit 7 of the journal's byte set, the extras
// (DecodeExtras); then the script.
Scene DecodeScene(std::span<const std::uint8_t> input);

}  // namespace tarnwick::fuzz
