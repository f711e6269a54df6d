#include "cli/game_records.h"

#include <algorithm>
#include <string>

#include "records/field_keys.h"
#include "records/record_kinds.h"
#include "records/record_place.h"

namespace tarnwick {

namespace {

// The kind of the file the journal names, found once for each run of lines naming one file.
const RecordLayout* KindOfFile(std::string_view file) {
  static std::string last_file;
  static const RecordLayout* last_kind = nullptr;
  static bool known = false;
  if (!known || file != last_file) {
    last_file = file;
    last_kind = FindRecordFile(file);
    known = true;
  }
  return last_kind;
}

}  // namespace

std::optional<FieldPlace> GameFieldPlace(std::string_view file, std::int32_t record,
                                         std::string_view code) {
  const RecordLayout* layout = KindOfFile(file);
  if (layout == nullptr || record < FirstRecord(*layout) ||
      record >= FirstRecord(*layout) + layout->record_count) {
    return std::nullopt;
  }
  // The record's own number, which no command changes, is written by a record made.
  const RecordField* row =
      code == layout->own_number ? OwnNumberRow(*layout) : ChooseCommandField(*layout, code);
  if (row == nullptr) return std::nullopt;
  const auto whole_width = static_cast<std::size_t>(WholeWidth(*row));
  if (OneRun(*layout) && row->spec.offset >= 0 &&
      row->spec.offset + static_cast<int>(whole_width) <= layout->record_size) {
    // A record of one run holds the field whole: no list of its pieces is made.
    const std::uint32_t start = RecordPosition(*layout, record);
    return FieldPlace{start + static_cast<std::uint32_t>(row->spec.offset),
                      static_cast<std::size_t>(row->spec.width), whole_width,
                      start + static_cast<std::uint32_t>(layout->record_size)};
  }
  // The end of the record's run that holds the field: its whole record, or its block's part.
  std::uint32_t run_end = 0;
  for (const RecordBlock& block : BlocksOf(*layout)) {
    if (row->spec.offset >= block.at && row->spec.offset < block.at + block.length) {
      run_end = BytePosition(*layout, record, block.at) + static_cast<std::uint32_t>(block.length);
    }
  }
  FieldPlace place{BytePosition(*layout, record, row->spec.offset),
                   static_cast<std::size_t>(row->spec.width), whole_width, run_end};
  const std::vector<FieldPiece> pieces =
      FieldPieces(*layout, record, row->spec.offset, static_cast<std::int16_t>(whole_width));
  if (pieces.size() > 1) {
    for (const FieldPiece& piece : pieces) {
      place.runs.emplace_back(piece.position, static_cast<std::size_t>(piece.length));
      place.record_end =
          std::max(place.record_end, piece.position + static_cast<std::uint32_t>(piece.length));
    }
  }
  return place;
}

}  // namespace tarnwick
