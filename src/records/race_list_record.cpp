#include "records/race_list_record.h"

#include <array>

#include "records/record_limits.h"
#include "text/decimal.h"

namespace tarnwick {

namespace {

// Where the list screen draws each slot: two to a row from row 9, the even ones from column
// 35. The hull number is the slot word's low byte.
constexpr RecordField ListSlot(int k) {
  return {k % 2 == 1 ? 1 : 35,
          9 + (k - 1) / 2,
          {},
          Shown::kListHull,
          kOwnColours,
          {"ST", static_cast<std::int16_t>(2 * (k - 1)), 2, 3, EntryKind::kFromZero, "Hull "},
          static_cast<std::int16_t>(k)};
}

constexpr std::array<RecordField, kSlotCount> ListSlots() {
  std::array<RecordField, kSlotCount> slots{};
  for (int k = 1; k <= kSlotCount; ++k) slots[k - 1] = ListSlot(k);
  return slots;
}

constexpr std::array<RecordField, kSlotCount> kListSlots = ListSlots();

const RecordField* ChooseListSlot(const RecordLayout& layout, std::string_view code) {
  if (code.starts_with('0')) return nullptr;
  const std::optional<std::uint64_t> slot = ParseDecimal(code, kSlotCount);
  if (!slot || *slot == 0) return nullptr;
  return &layout.fields[*slot - 1];
}

}  // namespace

const RecordLayout kRaceListLayout = {
    .kind = "racelist",
    .file_name = "truehull.dat",
    .prefix = 0,
    .record_size = kRaceListRecordSize,
    .record_count = kRaceCount,
    .bytes_read = kRaceListRecordSize,
    .fields = kListSlots,
    .code_prompt = {RangeClass::kListSlot, 2, EntryKind::kFromZero},
    .choose_field = ChooseListSlot,
    .named_by_slot = true,
};

}  // namespace tarnwick
