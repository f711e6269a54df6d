#include "long_game/journaled_game.h"

#include <zlib.h>

#include "journal/journal_text.h"
#include "records/planet_record.h"

namespace tarnwick::long_game {
namespace {

constexpr int kPlanets = 500;
constexpr int kUntouched = 46;
constexpr std::uint32_t kMines = 7;         // two bytes
constexpr std::uint32_t kTemperature = 81;  // one byte: 100 less the temperature

std::string Unsigned(const std::vector<std::uint8_t>& bytes) {
  std::uint32_t value = 0;
  for (std::size_t i = bytes.size(); i-- > 0;) value = value << 8 | bytes[i];
  return std::to_string(value);
}

class Game {
 public:
  explicit Game(std::vector<std::uint8_t> planets) : planets_(std::move(planets)) {}

  void Field(std::int32_t record, const char* code, const char* label, std::uint32_t offset,
             std::vector<std::uint8_t> new_bytes, bool temperature) {
    JournalField field;
    field.file = "pdata.hst";
    field.record = record;
    field.code = code;
    field.label = label;
    field.position = RecordPosition(kPlanetLayout, record) + offset;
    const auto at = planets_.begin() + field.position;
    field.old_bytes.assign(at, at + static_cast<std::ptrdiff_t>(new_bytes.size()));
    std::copy(new_bytes.begin(), new_bytes.end(), at);
    field.new_bytes = std::move(new_bytes);
    const auto shown = [temperature](const std::vector<std::uint8_t>& bytes) {
      return temperature ? std::to_string(100 - bytes[0]) : Unsigned(bytes);
    };
    field.old_value = shown(field.old_bytes);
    field.new_value = shown(field.new_bytes);
    change_.fields.push_back(std::move(field));
  }

  void Commit() {
    change_.number = ++number_;
    change_.time = "2026-12-23T21:15:03+00:00";
    change_.login = "host";
    const uLong crc = crc32(0L, planets_.data(), static_cast<uInt>(planets_.size()));
    change_.files = {{"pdata.hst", static_cast<std::uint32_t>(planets_.size()),
                      static_cast<std::uint32_t>(crc)}};
    game_.journal += FormatChange(change_);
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
  Game game(std::move(planets));
  for (int turn = 0; turn < turns; ++turn) {
    for (int single = 0; single < singles; ++single) {
      int planet = (turn * 37 + single * 11) % kPlanets + 1;
      if (planet == kUntouched) ++planet;
      const auto mines = static_cast<std::uint16_t>((turn * 7 + single * 3) % 400);
      game.Field(planet, "MI", "MInes", kMines,
                 {static_cast<std::uint8_t>(mines), static_cast<std::uint8_t>(mines >> 8)}, false);
      game.Commit();
    }
    for (int change = 0; change < bulk; ++change) {
      const auto stored = static_cast<std::uint8_t>(100 - (turn + change * 20) % 100);
      for (int planet = 1; planet <= kPlanets; ++planet) {
        if (planet == kUntouched) continue;
        game.Field(planet, "PT", "Planet Temp", kTemperature, {stored}, true);
      }
      game.Commit();
    }
  }
  return std::move(game).Done();
}

}  // namespace tarnwick::long_game
