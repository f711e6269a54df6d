#include "game/game.h"

#include <cerrno>
#include <string>

#include "records/race_list_record.h"
#include "records/record_kinds.h"
#include "records/record_place.h"

namespace tarnwick {

Game::Game()
    : components_(RaceLists([this]() -> std::optional<std::vector<std::uint8_t>> {
        // The lists are the race list records the game reads, not a second read of the file.
        const KindRecords* lists = Records(kRaceListLayout);
        if (lists == nullptr) return std::nullopt;
        return lists->Bytes();
      })),
      host_{components_.Specs(), components_.Lists()},
      names_([this](const char* name) { return NamesBytes(name); }) {}

std::optional<std::vector<std::uint8_t>> Game::NamesBytes(const char* name) {
  // A names file that is a kind's (race.nm) is read once, as that kind's records.
  if (const RecordLayout* kind = FindRecordFile(name)) {
    const KindRecords* records = Records(*kind);
    if (records == nullptr) return std::nullopt;
    return records->Bytes();
  }
  ByteFile* file = changed_.Held(name);
  if (file == nullptr) file = read_.Find(name);
  if (file == nullptr) return std::nullopt;
  if (file->Size() == 0) return std::vector<std::uint8_t>();
  return file->ReadAt(0, file->Size());
}

ByteFile* Game::FileForChange(const RecordLayout& layout) {
  return changed_.Find(std::string(layout.file_name));
}

ByteFile* Game::FileForReading(const RecordLayout& layout) {
  const std::string name(layout.file_name);
  ByteFile* file = changed_.Held(name);
  return file != nullptr ? file : read_.Find(name);
}

ByteFile* Game::ContinuingFile(const RecordLayout& layout) {
  return layout.continued_in == nullptr ? nullptr : FileForReading(*layout.continued_in);
}

const KindRecords* Game::Records(const RecordLayout& layout) {
  auto [known, first] = records_.try_emplace(&layout);
  if (first) {
    ByteFile* file = FileForReading(layout);
    if (file == nullptr) why_not_[&layout] = errno;
    // A continuing file that cannot be read holds no record, as a missing one.
    if (file != nullptr) known->second = KindRecords::Read(*file, layout, ContinuingFile(layout));
  }
  return known->second ? &*known->second : nullptr;
}

int Game::WhyNotRead(const RecordLayout& layout) const {
  const auto why = why_not_.find(&layout);
  return why == why_not_.end() ? 0 : why->second;
}

void Game::ReadPastHeld(const RecordLayout& layout, std::int32_t number) {
  if (ByteFile* file = FileForReading(layout)) ReadRecord(*file, layout, number);
}

}  // namespace tarnwick
