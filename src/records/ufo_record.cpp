#include "records/ufo_record.h"

#include <array>

namespace tarnwick {

namespace {

constexpr std::int32_t kLowestWord = -32'768;
constexpr std::int32_t kHighestWord = 32'767;
constexpr std::int32_t kLastColour = 15;
constexpr std::int32_t kUnknownHeading = -1;
constexpr std::int32_t kLastDegree = 359;
constexpr std::int16_t kTextWidth = 20;

constexpr std::array<RecordField, 12> kUfoFields = {{
    KeyRow("Colour", Shown::kSignedWord, KeyNumber(0, 2, 0, kLastColour)),
    KeyRow("Name", Shown::kText, KeyText(2, kTextWidth)),
    KeyRow("Info1", Shown::kText, KeyText(22, kTextWidth)),
    KeyRow("Info2", Shown::kText, KeyText(42, kTextWidth)),
    KeyRow("X", Shown::kSignedWord, KeyNumber(62, 2, kLowestWord, kHighestWord)),
    KeyRow("Y", Shown::kSignedWord, KeyNumber(64, 2, kLowestWord, kHighestWord)),
    // Some programs keep other things than a speed here.
    KeyRow("Warp", Shown::kSignedWord, KeyNumber(66, 2, kLowestWord, kHighestWord)),
    KeyRow("Heading", Shown::kSignedWord, KeyNumber(68, 2, kUnknownHeading, kLastDegree)),
    KeyRow("Planet Range", Shown::kSignedWord, KeyNumber(70, 2, kLowestWord, kHighestWord)),
    KeyRow("Ship Range", Shown::kSignedWord, KeyNumber(72, 2, kLowestWord, kHighestWord)),
    KeyRow("Radius", Shown::kSignedWord, KeyNumber(74, 2, kLowestWord, kHighestWord)),
    KeyRow("Type", Shown::kSignedWord, KeyNumber(76, 2, kLowestWord, kHighestWord)),
}};

constexpr std::string_view kHeldBy[] = {"colour"};

}  // namespace

const RecordLayout kUfoLayout = {
    .kind = "ufo",
    .file_name = "ufo.hst",
    .prefix = 0,
    .record_size = kUfoRecordSize,
    .record_count = kUfoCount,
    .bytes_read = kUfoRecordSize,
    .fields = {},
    .code_prompt = {RangeClass::kFieldCode, 2, EntryKind::kCodeText},
    .choose_field = nullptr,
    .key_fields = kUfoFields,
    .empty_without_owner = true,
    .held_by = kHeldBy,
    .fewer_records = kFewerUfos,
};

}  // namespace tarnwick
