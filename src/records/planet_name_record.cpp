#include "records/planet_name_record.h"

#include "records/record_limits.h"

namespace tarnwick {

namespace {

constexpr std::int16_t kNameLength = 20;

constexpr RecordField kPlanetNameFields[] = {
    KeyRow("Name", Shown::kText, KeyText(0, kNameLength)),
};

}  // namespace

const RecordLayout kPlanetNameLayout = {
    .kind = "planetname",
    .file_name = "planet.nm",
    .prefix = 0,
    .record_size = kNameLength,
    .record_count = kRecordCount,
    .bytes_read = kNameLength,
    .fields = kPlanetNameFields,
    .code_prompt = {RangeClass::kNoRange, 0, EntryKind::kAnyKey},
    .choose_field = nullptr,
};

}  // namespace tarnwick
