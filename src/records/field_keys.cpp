#include "records/field_keys.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>

#include "records/name_table.h"

namespace tarnwick {

namespace {

std::string SnakeCase(std::string_view label) {
  std::string key;
  for (const char c : label) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (c >= 'A' && c <= 'Z') {
      key += static_cast<char>(c - 'A' + 'a');
    } else if (letter) {
      key += c;
    } else if (!key.empty() && key.back() != '_') {
      // A run of other characters gives one underscore, and none at the start: " Hull  Type"
      // becomes hull_type.
      key += '_';
    }
  }
  while (!key.empty() && key.back() == '_') key.pop_back();
  return key;
}

std::string SpelledKey(const RecordLayout& layout, const RecordField& row) {
  return row.spec.code.empty() ? SnakeCase(ScreenLabel(row.pieces)) : RowCode(layout, row);
}

const RecordField* Lookup(const NameTable& named, std::string_view name) {
  return named.Find(name).value_or(nullptr);
}

// A kind's rows by name, spelled once: check and show look fields up by name for every record.
struct RowNames {
  std::vector<const RecordField*> command_rows;
  std::vector<std::string> keys;  // of fields, then of key_fields, in their order
  NameTable by_key;               // the command rows
  NameTable changed_by_key;
  NameTable by_code;  // the fields of their own with a code, as FindField takes them
  const RecordField* owner = nullptr;  // OwnerRow's
  // ChooseCommandField's answers, each name asked once: the rules of check name a few rows of
  // every record.
  NameTable chosen;
  std::deque<std::string> chosen_names;  // the keys of chosen, which stay put
};

RowNames Spell(const RecordLayout& layout) {
  RowNames names;
  for (const RecordField& row : layout.fields) names.keys.push_back(SpelledKey(layout, row));
  for (const RecordField& row : layout.key_fields) names.keys.push_back(SpelledKey(layout, row));
  std::size_t at = 0;
  auto add = [&](const RecordField& row) {
    const std::string_view key = names.keys[at++];
    if (row.screen_only) return;
    names.command_rows.push_back(&row);
    names.by_key.Add(key, &row);
    if (ChangedByKey(row)) names.changed_by_key.Add(key, &row);
  };
  for (const RecordField& row : layout.fields) {
    if (row.slot == 0 && !row.spec.code.empty()) names.by_code.Add(row.spec.code, &row);
    add(row);
  }
  for (const RecordField& row : layout.key_fields) add(row);
  // A kind no screen shows names its owner by key.
  names.owner = Lookup(names.by_code, "RA");
  if (names.owner == nullptr) names.owner = Lookup(names.changed_by_key, "owner");
  return names;
}

RowNames& NamesOf(const RecordLayout& layout) {
  // Every layout is a constant of the program, so its address names it for the program's life.
  static std::unordered_map<const RecordLayout*, RowNames> spelled;
  // Most lookups in a row ask of the same kind.
  static std::pair<const RecordLayout*, RowNames*> last = {nullptr, nullptr};
  if (last.first == &layout) return *last.second;
  auto found = spelled.find(&layout);
  if (found == spelled.end()) found = spelled.emplace(&layout, Spell(layout)).first;
  last = {&layout, &found->second};
  return found->second;
}

// The row's place among the layout's fields then its key fields, or none for a row of neither.
std::optional<std::size_t> PlaceOf(const RecordLayout& layout, const RecordField& row) {
  const auto within = [&](std::span<const RecordField> rows) {
    return !rows.empty() && std::less_equal<>()(rows.data(), &row) &&
           std::less<>()(&row, rows.data() + rows.size());
  };
  if (within(layout.fields)) return static_cast<std::size_t>(&row - layout.fields.data());
  if (within(layout.key_fields)) {
    return layout.fields.size() + static_cast<std::size_t>(&row - layout.key_fields.data());
  }
  return std::nullopt;
}

}  // namespace

std::string ScreenLabel(const Label& pieces) {
  std::string label;
  for (const LabelPiece& piece : pieces) label += piece.text;
  while (!label.empty() && (label.back() == ' ' || label.back() == '=')) label.pop_back();
  return label;
}

const std::string& FieldKey(const RecordLayout& layout, const RecordField& row) {
  if (const std::optional<std::size_t> place = PlaceOf(layout, row)) {
    return NamesOf(layout).keys[*place];
  }
  // A row of another kind, spelled as this kind names its rows.
  static std::map<std::pair<const RecordLayout*, const RecordField*>, std::string> others;
  auto found = others.find({&layout, &row});
  if (found == others.end())
    found = others.emplace(std::pair(&layout, &row), SpelledKey(layout, row)).first;
  return found->second;
}

bool ChangedByKey(const RecordField& row) {
  return row.spec.code.empty() &&
         (row.spec.kind == EntryKind::kInRange || row.spec.kind == EntryKind::kGlyphs ||
          row.spec.kind == EntryKind::kPassword);
}

const std::vector<const RecordField*>& CommandRows(const RecordLayout& layout) {
  return NamesOf(layout).command_rows;
}

const RecordField* FindKeyField(const RecordLayout& layout, std::string_view key) {
  return Lookup(NamesOf(layout).changed_by_key, key);
}

const RecordField* FindRowByKey(const RecordLayout& layout, std::string_view key) {
  return Lookup(NamesOf(layout).by_key, key);
}

const RecordField* FindCodedField(const RecordLayout& layout, std::string_view code) {
  return Lookup(NamesOf(layout).by_code, code);
}

const RecordField* OwnNumberRow(const RecordLayout& layout) {
  if (layout.own_number.empty()) return nullptr;
  return FindRowByKey(layout, layout.own_number);
}

const RecordField* OwnerRow(const RecordLayout& layout) {
  return NamesOf(layout).owner;
}

std::int32_t OwnerRace(const RecordLayout& layout, std::span<const std::uint8_t> record) {
  const RecordField* owner = OwnerRow(layout);
  return owner == nullptr ? 0 : WholeNumberIn(*owner, record);
}

const RecordField* ChooseCommandField(const RecordLayout& layout, std::string_view name) {
  RowNames& names = NamesOf(layout);
  if (const std::optional<const RecordField*> known = names.chosen.Find(name)) return *known;
  const RecordField* row = FindKeyField(layout, name);
  // A kind no screen shows has no chooser of codes: its rows are named by key alone.
  if (row == nullptr && layout.choose_field != nullptr) row = layout.choose_field(layout, name);
  // The names come from the user, a journal or an input's header, and one process may run
  // many commands (the fuzzer's): what is kept is bounded.
  constexpr std::size_t kMostKept = 4096;
  if (names.chosen_names.size() >= kMostKept) {
    names.chosen = NameTable();
    names.chosen_names.clear();
  }
  names.chosen.Add(names.chosen_names.emplace_back(name), row);
  return row;
}

bool HoldsRecord(const RecordLayout& layout, std::span<const std::uint8_t> record) {
  if (record.empty()) return false;
  if (!layout.empty_without_owner) return true;
  if (layout.held_by.empty()) return OwnerRace(layout, record) != 0;
  for (const std::string_view key : layout.held_by) {
    const RecordField* row = FindKeyField(layout, key);
    if (row != nullptr && HoldsField(*row, record) && WholeNumberIn(*row, record) != 0) {
      return true;
    }
  }
  return false;
}

}  // namespace tarnwick
