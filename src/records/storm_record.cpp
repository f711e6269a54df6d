#include "records/storm_record.h"

#include <array>

namespace tarnwick {

namespace {

constexpr std::int32_t kLowestWord = -32'768;
constexpr std::int32_t kHighestWord = 32'767;
constexpr std::int32_t kLastDegree = 359;

constexpr std::array<RecordField, 6> kStormFields = {{
    KeyRow("X", Shown::kSignedWord, KeyNumber(0, 2, kLowestWord, kHighestWord)),
    KeyRow("Y", Shown::kSignedWord, KeyNumber(2, 2, kLowestWord, kHighestWord)),
    KeyRow("Radius", Shown::kSignedWord, KeyNumber(4, 2, 0, kHighestWord)),
    KeyRow("Voltage", Shown::kSignedWord, KeyNumber(6, 2, 0, kHighestWord)),
    KeyRow("Heading", Shown::kSignedWord, KeyNumber(8, 2, 0, kLastDegree)),
    KeyRow("Growing", Shown::kSignedWord, KeyNumber(10, 2, 0, 1)),
}};

constexpr std::string_view kHeldBy[] = {"voltage"};

}  // namespace

const RecordLayout kStormLayout = {
    .kind = "storm",
    .file_name = "grey.hst",
    .prefix = kStormPrefix,
    .record_size = kStormRecordSize,
    .record_count = kStormCount,
    .bytes_read = kStormRecordSize,
    .fields = {},
    .code_prompt = {RangeClass::kFieldCode, 2, EntryKind::kCodeText},
    .choose_field = nullptr,
    .key_fields = kStormFields,
    .empty_without_owner = true,
    .held_by = kHeldBy,
};

}  // namespace tarnwick
