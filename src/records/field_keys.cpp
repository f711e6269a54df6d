#include "records/field_keys.h"

#include <functional>
#include <map>
#include <unordered_map>
#include <utility>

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
      key += '_';
    }
  }
  while (!key.empty() && key.back() == '_') key.pop_back();
  return key;
}

}  // namespace

std::string ScreenLabel(const Label& pieces) {
  std::string label;
  for (const LabelPiece& piece : pieces) label += piece.text;
  while (!label.empty() && (label.back() == ' ' || label.back() == '=')) label.pop_back();
  return label;
}

const std::string& FieldKey(const RecordLayout& layout, const RecordField& row) {
  // Each row's key made once: a change of a fleet names the same rows in every record. The
  // layouts are the program's own, which live as long as it does.
  struct Hash {
    std::size_t operator()(const std::pair<const RecordLayout*, const RecordField*>& at) const {
      return std::hash<const void*>{}(at.first) * 31 + std::hash<const void*>{}(at.second);
    }
  };
  static std::unordered_map<std::pair<const RecordLayout*, const RecordField*>, std::string, Hash>
      keys;
  const auto [key, fresh] = keys.try_emplace({&layout, &row});
  if (fresh) {
    key->second = row.spec.code.empty() ? SnakeCase(ScreenLabel(row.pieces)) : RowCode(layout, row);
  }
  return key->second;
}

bool ChangedByKey(const RecordField& row) {
  return row.spec.code.empty() &&
         (row.spec.kind == EntryKind::kInRange || row.spec.kind == EntryKind::kGlyphs ||
          row.spec.kind == EntryKind::kPassword);
}

const std::vector<const RecordField*>& CommandRows(const RecordLayout& layout) {
  // Listed once for each layout: a check of a fleet goes through them for every record. The
  // layouts are the program's own, which live as long as it does.
  static std::map<const RecordLayout*, std::vector<const RecordField*>> listed;
  const auto [rows, fresh] = listed.try_emplace(&layout);
  if (fresh) {
    rows->second.reserve(layout.fields.size() + layout.key_fields.size());
    for (const RecordField& row : layout.fields) {
      if (!row.screen_only) rows->second.push_back(&row);
    }
    for (const RecordField& row : layout.key_fields) rows->second.push_back(&row);
  }
  return rows->second;
}

const RecordField* FindKeyField(const RecordLayout& layout, std::string_view key) {
  // Each layout's rows by key, made the first time one is asked for: a change of a fleet asks
  // for the same few of every record. The layouts are the program's own, which live as long
  // as it does.
  static std::map<const RecordLayout*, std::map<std::string, const RecordField*, std::less<>>>
      indexes;
  const auto [index, fresh] = indexes.try_emplace(&layout);
  if (fresh) {
    for (const RecordField* row : CommandRows(layout)) {
      if (ChangedByKey(*row)) index->second.emplace(FieldKey(layout, *row), row);
    }
  }
  const auto found = index->second.find(key);
  return found == index->second.end() ? nullptr : found->second;
}

const RecordField* OwnNumberRow(const RecordLayout& layout) {
  if (layout.own_number.empty()) return nullptr;
  for (const RecordField* row : CommandRows(layout)) {
    if (FieldKey(layout, *row) == layout.own_number) return row;
  }
  return nullptr;
}

const RecordField* OwnerRow(const RecordLayout& layout) {
  const RecordField* owner = FindField(layout, "RA");
  // A kind no screen shows names its owner by key.
  return owner != nullptr ? owner : FindKeyField(layout, "owner");
}

std::int32_t OwnerRace(const RecordLayout& layout, std::span<const std::uint8_t> record) {
  const RecordField* owner = OwnerRow(layout);
  return owner == nullptr ? 0 : WholeNumberIn(*owner, record);
}

const RecordField* ChooseCommandField(const RecordLayout& layout, std::string_view name) {
  if (const RecordField* row = FindKeyField(layout, name)) return row;
  // A kind no screen shows has no chooser of codes: its rows are named by key alone.
  return layout.choose_field != nullptr ? layout.choose_field(layout, name) : nullptr;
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
