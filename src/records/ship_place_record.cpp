#include "records/ship_place_record.h"

#include <array>

#include "records/record_limits.h"

namespace tarnwick {

namespace {

constexpr std::int32_t kLowestPlace = -32'768;
constexpr std::int32_t kHighestPlace = 32'767;

// As ship.hst's: x, y and owner words, and the mass, whose formula is not published.
constexpr std::array<RecordField, 4> kShipPlaceFields = {{
    KeyRow("X", Shown::kSignedWord, KeyNumber(0, 2, kLowestPlace, kHighestPlace)),
    KeyRow("Y", Shown::kSignedWord, KeyNumber(2, 2, kLowestPlace, kHighestPlace)),
    KeyRow("Owner", Shown::kSignedWord, KeyNumber(4, 2, 0, kRaceCount)),
    KeyRow("Mass", Shown::kWord, KeyNumber(6, 2, 0, kHighestPlace)),
}};

}  // namespace

// No header: the file's length alone says whether it holds 500 entries or 999.
const RecordLayout kShipPlaceLayout = {
    .kind = "shipxy",
    .file_name = "shipxy.hst",
    .prefix = 0,
    .record_size = kShipPlaceSize,
    .record_count = kMostShips,
    .bytes_read = kShipPlaceSize,
    .fields = {},
    .code_prompt = {},
    .choose_field = nullptr,
    .key_fields = kShipPlaceFields,
    .fewer_records = kRecordCount,
};

}  // namespace tarnwick
