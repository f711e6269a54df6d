#include "records/field_keys.h"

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

std::string FieldKey(const RecordLayout& layout, const RecordField& row) {
  return row.spec.code.empty() ? SnakeCase(ScreenLabel(row.pieces)) : RowCode(layout, row);
}

bool ChangedByKey(const RecordField& row) {
  return row.spec.code.empty() &&
         (row.spec.kind == EntryKind::kInRange || row.spec.kind == EntryKind::kGlyphs ||
          row.spec.kind == EntryKind::kPassword);
}

std::vector<const RecordField*> CommandRows(const RecordLayout& layout) {
  std::vector<const RecordField*> rows;
  rows.reserve(layout.fields.size() + layout.key_fields.size());
  for (const RecordField& row : layout.fields) {
    if (!row.screen_only) rows.push_back(&row);
  }
  for (const RecordField& row : layout.key_fields) rows.push_back(&row);
  return rows;
}

const RecordField* FindKeyField(const RecordLayout& layout, std::string_view key) {
  for (const RecordField* row : CommandRows(layout)) {
    if (ChangedByKey(*row) && FieldKey(layout, *row) == key) return row;
  }
  return nullptr;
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
