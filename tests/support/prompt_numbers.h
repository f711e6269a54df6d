// The prompt's range classes and entry kinds by the numbers of their tables, so that a test
// table of triples reads as the prompts' own table does.
#pragma once

#include "records/entry_types.h"

namespace tarnwick::testing {

inline RangeClass Class(int number) {
  return static_cast<RangeClass>(number);
}

inline EntryKind Kind(int number) {
  return static_cast<EntryKind>(number);
}

}  // namespace tarnwick::testing
