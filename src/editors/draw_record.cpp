#include "editors/draw_record.h"

#include "console/console.h"
#include "editors/label_piece.h"
#include "editors/record_bytes.h"
#include "editors/ship_component.h"
#include "editors/shown_names.h"
#include "text/dos_colours.h"

namespace tarnwick {

namespace {

void DrawValue(const RecordField& field, RecordBytes& record) {
  const int offset = field.spec.offset;
  // A look-up opens its file before it reads the number.
  if (const SpecKind* component = ShownSpecKind(field.shown)) {
    ShowShipComponent(*component, record, offset);
    return;
  }
  const std::span<const std::uint8_t> bytes = ReadThrough(record, offset + BytesShown(field));
  const auto number = static_cast<std::int16_t>(ScreenNumber(field, bytes));
  switch (field.shown) {
    case Shown::kNothing:
      return;
    case Shown::kRaceName:
      ShowRaceName(number);
      return;
    case Shown::kNativeRace:
      ShowNativeRace(number);
      return;
    case Shown::kGovernment:
      ShowGovernment(number);
      return;
    case Shown::kShipMission:
      ShowShipMission(number);
      return;
    case Shown::kBaseOrder:
      ShowBaseOrder(number);
      return;
    case Shown::kHappiness:
      WriteText(ScreenText(field, bytes));
      MoveCursor(field.word_column, field.row);
      SetTextColour(dos_colour::kWhite);
      WriteText("= ");
      ShowHappiness(number);
      return;
    default:
      WriteText(ScreenText(field, bytes));
      return;
  }
}

}  // namespace

void DrawRecord(const RecordLayout& layout, ByteFile& file, std::int16_t record_number) {
  file.Seek(RecordPosition(layout, record_number));
  RecordBytes record{file};
  for (const RecordField& field : layout.fields) {
    MoveCursor(field.column, field.row);
    WriteLabel(field.pieces);
    // Without a colour of its own, the value starts in the colour of the label's last non-empty
    // piece.
    if (field.value_colour) SetTextColour(*field.value_colour);
    DrawValue(field, record);
  }
  // Bytes behind the last drawn value are read as well; if that many are in already, this does
  // nothing.
  ReadThrough(record, layout.bytes_read);
}

}  // namespace tarnwick
