#include "journal/turn_files.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "files/byte_file.h"
#include "files/game_file_names.h"
#include "files/run_time_error.h"
#include "journal/game_turn.h"

namespace tarnwick {

namespace {

constexpr std::size_t kStampLength = 18;
constexpr std::size_t kTurnFileStampAt = 6;  // after the player's number and the count
static_assert(kTurnFileNames.size() == kPlayers);

// length bytes from at of the file, or none where it is missing, cut short or unreadable.
std::optional<std::vector<std::uint8_t>> BytesOf(const std::string& name, std::size_t at,
                                                 std::size_t length, std::string* found = nullptr) {
  try {
    ByteFile file;
    file.Bind(name);
    if (!file.OpenForReading() || file.Size() < at + length) return std::nullopt;
    if (found != nullptr) *found = file.FoundName();
    return file.ReadAt(static_cast<std::uint32_t>(at), length);
  } catch (const RunTimeError&) {
    return std::nullopt;
  }
}

}  // namespace

std::map<std::int32_t, std::string> TurnFilesIn() {
  std::map<std::int32_t, std::string> in;
  const std::optional<std::vector<std::uint8_t>> stamp = NextTurnHead();
  if (!stamp || stamp->size() < kStampLength) return in;
  for (std::int32_t race = 1; race <= kPlayers; ++race) {
    std::string found;
    const std::optional<std::vector<std::uint8_t>> head =
        BytesOf(std::string(kTurnFileNames[static_cast<std::size_t>(race - 1)]), 0,
                kTurnFileStampAt + kStampLength, &found);
    if (!head || ((*head)[0] | (*head)[1] << 8) != race) continue;
    if (std::equal(stamp->begin(), stamp->begin() + kStampLength,
                   head->begin() + kTurnFileStampAt)) {
      in[race] = found;
    }
  }
  return in;
}

}  // namespace tarnwick
