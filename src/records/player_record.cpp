#include "records/player_record.h"

#include "records/password.h"
#include "records/record_limits.h"

namespace tarnwick {

namespace {

constexpr std::int16_t kHalf = kPasswordLength;

constexpr RecordField kPlayerFields[] = {
    KeyRow("Playing", Shown::kSignedWord, KeyNumber(0, 2, 0, 1)),
    KeyRow("Password", Shown::kPassword, KeyPassword(2, 2 * kHalf)),
};

constexpr RecordBlock kPlayerBlocks[] = {
    {0, 2, 46},
    {2, kHalf, 68},
    {2 + kHalf, kHalf, 68 + kRaceCount* kHalf},
};

}  // namespace

const RecordLayout kPlayerLayout = {
    .kind = "player",
    .file_name = "gen.hst",
    .prefix = 0,
    .record_size = 2 + 2 * kHalf,
    .record_count = kRaceCount,
    .bytes_read = 2 + 2 * kHalf,
    .fields = kPlayerFields,
    .code_prompt = {RangeClass::kNoRange, 0, EntryKind::kAnyKey},
    .choose_field = nullptr,
    .blocks = kPlayerBlocks,
};

}  // namespace tarnwick
