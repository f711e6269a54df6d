#include "records/race_name_record.h"

#include "records/record_limits.h"

namespace tarnwick {

namespace {

constexpr std::int16_t kLongName = 30;
constexpr std::int16_t kShortName = 20;
constexpr std::int16_t kAdjective = 12;

constexpr RecordField kRaceNameFields[] = {
    KeyRow("Long Name", Shown::kText, KeyText(0, kLongName)),
    KeyRow("Short Name", Shown::kText, KeyText(kLongName, kShortName)),
    KeyRow("Adjective", Shown::kText, KeyText(kLongName + kShortName, kAdjective)),
};

constexpr RecordBlock kRaceNameBlocks[] = {
    {0, kLongName, 0},
    {kLongName, kShortName, kRaceCount * kLongName},
    {kLongName + kShortName, kAdjective, kRaceCount * (kLongName + kShortName)},
};

}  // namespace

const RecordLayout kRaceNameLayout = {
    .kind = "race",
    .file_name = "race.nm",
    .prefix = 0,
    .record_size = kLongName + kShortName + kAdjective,
    .record_count = kRaceCount,
    .bytes_read = kLongName + kShortName + kAdjective,
    .fields = kRaceNameFields,
    .code_prompt = {RangeClass::kNoRange, 0, EntryKind::kAnyKey},
    .choose_field = nullptr,
    .blocks = kRaceNameBlocks,
};

}  // namespace tarnwick
