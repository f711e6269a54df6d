// --where and --fields, parsed by one rule for every mode: which records a mode looks at and
// which of their fields it gives. A key is a field's code (letters in either case) or its key
// as show prints it, the names files' fields too. Parsing reads no file, so the game a mode
// reads is wherever its operands put it.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/record_filter.h"
#include "cli/shown_record.h"
#include "records/record_layout.h"

namespace tarnwick {

// The keys --fields chose, as show prints them; nullopt for every field.
using ChosenKeys = std::optional<std::set<std::string>>;

// What --where and --fields select of one kind of record.
struct FieldSelection {
  const RecordLayout* layout;
  bool looked_at = true;  // the kind has every key --where names
  std::vector<FieldCondition> conditions;
  ChosenKeys fields;

  // Whether the field is one --fields chose.
  bool Chooses(const ShownField& field) const { return !fields || fields->contains(field.key); }
};

// --where's conditions on one kind, in order. Throws UsageError naming a key the kind has not.
std::vector<FieldCondition> ConditionsOf(const RecordLayout& layout,
                                         const std::vector<std::string>& where);

// The selection of one kind, for show and map. Throws UsageError naming a key the kind has
// not.
FieldSelection SelectionOf(const RecordLayout& layout, const Arguments& arguments);

// Planets, ships, starbases and race lists, in that order, for the modes that look at every
// kind: a kind without a key --where names is not looked at, and --fields chooses of each kind
// the keys it has. When no kind takes every --where, throws the UsageError of the first kind
// that has their keys (a value refused), or else the first kind's; and names a key of
// --fields that no kind has.
std::vector<FieldSelection> SelectionByKind(const Arguments& arguments);

// The fields --fields chose, in the order show prints them.
std::vector<ShownField> ChosenFields(std::vector<ShownField> fields,
                                     const FieldSelection& selection);

}  // namespace tarnwick
