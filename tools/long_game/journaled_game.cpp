#include "long_game/journaled_game.h"

#include <zlib.h>

#include <algorithm>
#include <string>
#include <utility>

#include "journal/journal_text.h"
#include "records/planet_record.h"

namespace tarnwick::long_game {
namespace {

constexpr int kUntouched = 46;

// A field of every planet or of one, journaled as the program journals it: the code before
// the label for one planet, the label alone for every planet.
struct PlanetField {
  // Held by reference, so the row must outlive this struct; here it comes from the planet layout.
  const RecordField& row;
  bool every_planet;
};

class Game {
 public:
  explicit Game(std::vector<std::uint8_t> planets) : planets_(std::move(planets)) {}

  // The field of the planet, given the value as the screen shows it.
  void Field(const PlanetField& changed, std::int32_t planet, std::int32_t shown) {
    const RecordField& row = changed.row;
    JournalField field;
    field.file = std::string(kPlanetLayout.file_name);
    field.record = planet;
    field.code = RowCode(kPlanetLayout, row);
    field.label = (changed.every_planet ? "" : field.code) + FieldLabel(row);
    field.label.erase(0, field.label.find_first_not_of(' '));
    field.position =
        RecordPosition(kPlanetLayout, planet) + static_cast<std::uint32_t>(row.spec.offset);
    field.new_bytes = NumberBytes(row, shown, row.spec.width);
    const auto at = planets_.begin() + field.position;
    field.old_bytes.assign(at, at + static_cast<std::ptrdiff_t>(field.new_bytes.size()));
    std::copy(field.new_bytes.begin(), field.new_bytes.end(), at);
    field.old_value = ValueText(row, field.old_bytes);
    field.new_value = ValueText(row, field.new_bytes);
    change_.fields.push_back(std::move(field));
  }

  void Commit() {
    change_.number = ++number_;
    change_.time = "2026-12-23T21:15:03+00:00";
    change_.login = "host";
    // Taken over the whole file after the change's edits, so it describes the state that this
    // change leaves behind.
    const uLong crc = crc32(0L, planets_.data(), static_cast<uInt>(planets_.size()));
    change_.files = {{std::string(kPlanetLayout.file_name),
                      static_cast<std::uint32_t>(planets_.size()),
                      static_cast<std::uint32_t>(crc)}};
    game_.journal += FormatChange(change_);
    // One line per field and one for the change, on top of the header's 1. With 100 turns of 30
    // and 3: 100 x (30 x 2 + 3 x 500) + 1 = 156,001.
    game_.lines += change_.fields.size() + 1;
    change_ = {};
  }

  JournaledGame Done() && {
    game_.planets = std::move(planets_);
    return std::move(game_);
  }

 private:
  std::vector<std::uint8_t> planets_;
  JournalChange change_;
  std::uint32_t number_ = 0;
  JournaledGame game_{{}, std::string(kJournalHeader), 1};
};

}  // namespace

JournaledGame PlayTurns(std::vector<std::uint8_t> planets, int turns, int singles, int bulk) {
  const PlanetField mines{*FindField(kPlanetLayout, "MI"), false};
  const PlanetField temperature{*FindField(kPlanetLayout, "PT"), true};
  const int planet_count = kPlanetLayout.record_count;
  Game game(std::move(planets));
  for (int turn = 0; turn < turns; ++turn) {
    for (int single = 0; single < singles; ++single) {
      // Turn 1, single 2 gives 37 + 22 = 59, so planet 60, and its mines become 7 + 6 = 13. The
      // remainder keeps the number within 1 to the planet count.
      int planet = (turn * 37 + single * 11) % planet_count + 1;
      if (planet == kUntouched) ++planet;
      game.Field(mines, planet, (turn * 7 + single * 3) % 400);
      game.Commit();
    }
    for (int change = 0; change < bulk; ++change) {
      // Turn 5 gives 5, 25, 45. Neighbouring bulk changes never share a value, even across turns,
      // so each one after the first really alters the temperature it finds.
      const int shown = (turn + change * 20) % 100;
      for (int planet = 1; planet <= planet_count; ++planet) {
        if (planet != kUntouched) game.Field(temperature, planet, shown);
      }
      game.Commit();
    }
  }
  return std::move(game).Done();
}

}  // namespace tarnwick::long_game
