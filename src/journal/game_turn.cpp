#include "journal/game_turn.h"

#include <string>

#include "files/byte_file.h"
#include "files/run_time_error.h"

namespace tarnwick {

namespace {

NextTurnHeld* held = nullptr;

std::optional<std::vector<std::uint8_t>> ReadNextTurnHead() {
  try {
    ByteFile file;
    file.Bind(std::string(kNextTurnName));
    if (!file.OpenForReading()) return std::nullopt;
    const std::uint32_t size = file.Size();
    const std::uint32_t length = size < kTurnNumberAt + 2 ? size : kTurnNumberAt + 2;
    if (length == 0) return std::vector<std::uint8_t>{};
    return file.ReadAt(0, length);
  } catch (const RunTimeError&) {
    return std::nullopt;
  }
}

}  // namespace

NextTurnHeld::NextTurnHeld() : outer_(held) {
  held = this;
}

NextTurnHeld::~NextTurnHeld() {
  held = outer_;
}

std::optional<std::vector<std::uint8_t>> NextTurnHead() {
  if (held == nullptr) return ReadNextTurnHead();
  if (!held->read_) held->read_ = ReadNextTurnHead();
  return *held->read_;
}

std::optional<std::int32_t> GameTurn() {
  const std::optional<std::vector<std::uint8_t>> head = NextTurnHead();
  if (!head || head->size() < kTurnNumberAt + 2) return std::nullopt;
  const std::int32_t turn =
      static_cast<std::int16_t>((*head)[kTurnNumberAt] | (*head)[kTurnNumberAt + 1] << 8);
  if (turn < 1) return std::nullopt;
  return turn;
}

}  // namespace tarnwick
