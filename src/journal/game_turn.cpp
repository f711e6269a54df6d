#include "journal/game_turn.h"

#include <string>
#include <vector>

#include "files/byte_file.h"
#include "files/run_time_error.h"

namespace tarnwick {

std::optional<std::int32_t> GameTurn() {
  try {
    ByteFile file;
    file.Bind(std::string(kNextTurnName));
    if (!file.OpenForReading() || file.Size() < kTurnNumberAt + 2) return std::nullopt;
    const std::vector<std::uint8_t> word = file.ReadAt(kTurnNumberAt, 2);
    const std::int32_t turn = static_cast<std::int16_t>(word[0] | word[1] << 8);
    if (turn < 1) return std::nullopt;
    return turn;
  } catch (const RunTimeError&) {
    return std::nullopt;
  }
}

}  // namespace tarnwick
