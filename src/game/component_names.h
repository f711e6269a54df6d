// Component names for the command line, from the specification files it reads itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gamedata/spec_names.h"
#include "records/race_lists.h"
#include "records/spec_tables.h"

namespace tarnwick {

// Component names for a run over many records: a specification file is read whole, once
// (SpecTables), the first time one of its numbers is named, and every name comes from its
// bytes.
class ComponentNames {
 public:
  // The race lists are those given: a game's, read as its records are.
  explicit ComponentNames(RaceLists lists) : lists_(std::move(lists)) {}

  // Number's name, every byte as stored; "None" for 0. A missing file stops the run with the
  // run-time error the screen's open gives, even for 0.
  std::string Name(const SpecKind& kind, std::int16_t number);
  // The same where the kind's file is present; nullopt where it is missing.
  std::optional<std::string> NameIfPresent(const SpecKind& kind, std::int16_t number);
  // Whether the kind's file is present; it is read at once where it is.
  bool Present(const SpecKind& kind);
  // The hull in a slot (1 to 20) of a race's list (truehull.dat) by its name in hullspec.dat,
  // or "Empty"; "(unknown)" for a race or slot the list does not hold; nullopt where either
  // file is missing.
  std::optional<std::string> ListHullName(std::int32_t race, std::int32_t slot);

  // The specification files' bytes the names come from, and the race lists, for what else a
  // run asks of them.
  SpecTables& Specs() { return specs_; }
  RaceLists& Lists() { return lists_; }

 private:
  SpecTables specs_;
  RaceLists lists_;
};

}  // namespace tarnwick
