#include "editors/planet_editor.h"

#include <array>
#include <string>

#include "console/console.h"
#include "console/dos_colours.h"
#include "editors/field_table.h"
#include "editors/planet_layout.h"
#include "entry/byte_value.h"
#include "entry/change_field.h"
#include "entry/read_entry.h"
#include "entry/read_host_byte.h"
#include "entry/record_position.h"
#include "files/game_files.h"
#include "gamedata/value_names.h"
#include "screens/frame.h"
#include "screens/missing_files.h"

namespace tarnwick {

namespace {

std::int32_t Signed24(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2) {
  return ByteValue(b0) + 256 * ByteValue(b1) + 65'536 * static_cast<std::int8_t>(b2);
}

void DrawValue(const PlanetDrawStep& step, const std::array<std::uint8_t, 4>& bytes) {
  const std::int16_t low_byte = bytes[0];
  switch (step.value) {
    case PlanetValue::kNone:
      return;
    case PlanetValue::kRaceName:
      ShowRaceName(low_byte);
      return;
    case PlanetValue::kGovernment:
      ShowGovernment(low_byte);
      return;
    case PlanetValue::kNativeRace:
      ShowNativeRace(low_byte);
      return;
    case PlanetValue::kWord:
      WriteNumber(CombineBytes(bytes[0], bytes[1]));
      return;
    case PlanetValue::kLowByte:
      WriteNumber(ByteValue(bytes[0]));
      return;
    case PlanetValue::kTemperature:
      WriteNumber(100 - ByteValue(bytes[0]));
      return;
    case PlanetValue::kSigned24:
      WriteNumber(Signed24(bytes[0], bytes[1], bytes[2]));
      return;
    case PlanetValue::kFriendlyCode:
      for (int i = 0; i < 3; ++i) WriteChar(bytes[i]);
      return;
    case PlanetValue::kHappiness: {
      // Happiness is a signed word: a rioting planet's -10 must not read as 246, "Happy".
      const auto happiness = static_cast<std::int16_t>(CombineBytes(bytes[0], bytes[1]));
      WriteNumber(happiness);
      MoveCursor(step.word_column, step.row);
      SetTextColour(dos_colour::kWhite);
      WriteText("= ");
      ShowHappiness(happiness);
      return;
    }
  }
}

// Draws the record at HostFile's position, reading it byte by byte as it goes.
void DrawPlanet() {
  for (const PlanetDrawStep& step : kPlanetDrawing) {
    std::array<std::uint8_t, 4> bytes{};
    for (int i = 0; i < BytesRead(step.value); ++i) bytes[i] = ReadHostByte();
    MoveCursor(step.column, step.row);
    WriteLabel(step.label);
    if (step.value_colour != 0) SetTextColour(step.value_colour);
    DrawValue(step, bytes);
  }
}

}  // namespace

void EditPlanet(std::int16_t planet_number) {
  HostFile.Bind("pdata.hst");
  std::string entry;
  do {
    if (!HostFile.Open()) {
      entry = ShowMissingFiles();
      continue;
    }
    HostFile.Seek(RecordPosition(planet_number, kPlanetRecordSize));
    DrawFrame();
    DrawPlanet();
    entry = ReadEntry(3, 2, 7);
    if (const auto field = FindField(kPlanetFields, entry)) {
      ChangeField(planet_number, kPlanetRecordSize, *field);
    }
    HostFile.Close();
  } while (entry != "-1");
}

}  // namespace tarnwick
