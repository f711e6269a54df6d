#include "records/minefield_record.h"

#include <array>
#include <limits>

#include "records/record_limits.h"

namespace tarnwick {

namespace {

constexpr std::int32_t kLowestPlace = -32'768;
constexpr std::int32_t kHighestPlace = 32'767;
// extmines.hst's count of its records, four bytes before the first.
constexpr std::int16_t kMoreMinefieldsPrefix = 4;

constexpr std::array<RecordField, 6> kMinefieldFields = {{
    KeyRow("Owner", Shown::kSignedWord, KeyNumber(4, 2, 0, kRaceCount)),
    KeyRow("X", Shown::kSignedWord, KeyNumber(0, 2, kLowestPlace, kHighestPlace)),
    KeyRow("Y", Shown::kSignedWord, KeyNumber(2, 2, kLowestPlace, kHighestPlace)),
    KeyRow("Units", Shown::kWord, KeyNumber(6, 4, 0, std::numeric_limits<std::int32_t>::max())),
    // The host's radius follows the units alone.
    KeyRow("Radius", Shown::kSquareRoot, Untouched(6, 4)),
    KeyRow("Type", Shown::kSignedWord, KeyNumber(10, 2, 0, kWebMinefield)),
}};

// A field is laid by its owner; one swept to nothing is gone even while its owner stays.
constexpr std::string_view kHeldBy[] = {"owner", "units"};

}  // namespace

const RecordLayout kMinefieldLayout = {
    .kind = "minefield",
    .file_name = "mines.hst",
    .prefix = 0,
    .record_size = kMinefieldRecordSize,
    .record_count = kMinefieldCount,
    .bytes_read = kMinefieldRecordSize,
    .fields = {},
    .code_prompt = {RangeClass::kFieldCode, 2, EntryKind::kCodeText},
    .choose_field = nullptr,
    .key_fields = kMinefieldFields,
    .empty_without_owner = true,
    .held_by = kHeldBy,
    .continued_in = &kMoreMinefieldsLayout,
};

const RecordLayout kMoreMinefieldsLayout = {
    .kind = "minefield",
    .file_name = "extmines.hst",
    .prefix = kMoreMinefieldsPrefix,
    .record_size = kMinefieldRecordSize,
    .record_count = kMoreMinefieldCount,
    .bytes_read = kMinefieldRecordSize,
    .fields = {},
    .code_prompt = {RangeClass::kFieldCode, 2, EntryKind::kCodeText},
    .choose_field = nullptr,
    .key_fields = kMinefieldFields,
    .empty_without_owner = true,
    .held_by = kHeldBy,
    .continues = &kMinefieldLayout,
};

}  // namespace tarnwick
