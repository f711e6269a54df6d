#include "rules/host_limits.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "records/field_keys.h"
#include "records/planet_record.h"
#include "records/ship_record.h"
#include "records/starbase_record.h"

namespace tarnwick {

namespace {

// What a limit allows of a field in a record, and how the message says it.
struct Allowed {
  std::int32_t lowest;
  std::int32_t highest;
  std::string words;  // after "past the host's ": "limit of 200", "limits of 1 to 10"
};

// Why the field's value lies past the limit in a record with these bytes ("is past the
// host's limit of 200"); nullopt where it does not, or where a missing file leaves the limit
// unknown.
using PastLimit = std::optional<std::string> (*)(const RecordLayout& layout,
                                                 std::span<const std::uint8_t> record,
                                                 std::int32_t value, HostFiles& files);

struct Limit {
  HostLimitRow row;
  const RecordLayout* layout;
  PastLimit past;
};

std::optional<std::string> Past(std::int32_t value, const std::optional<Allowed>& allowed) {
  if (!allowed || (value >= allowed->lowest && value <= allowed->highest)) return std::nullopt;
  return "is past the host's " + allowed->words;
}

Allowed AtMost(std::int32_t highest, const std::string& after = "") {
  return {std::numeric_limits<std::int32_t>::min(), highest,
          "limit of " + std::to_string(highest) + after};
}

std::int32_t Number(const RecordLayout& layout, std::string_view key,
                    std::span<const std::uint8_t> record) {
  return WholeNumberIn(*ChooseCommandField(layout, key), record);
}

// Structures a planet's colonists can run: as many as their clans up to a step, then the
// step and the square root of the clans beyond it.
std::optional<Allowed> Structures(std::int32_t step, const RecordLayout& layout,
                                  std::span<const std::uint8_t> record) {
  const std::int32_t clans = Number(layout, "CC", record);
  const std::int32_t most =
      clans <= step
          ? clans
          : step + static_cast<std::int32_t>(std::sqrt(static_cast<double>(clans - step)));
  return AtMost(most, " for " + std::to_string(clans) + " clans");
}

std::optional<Allowed> HullHolds(std::int32_t HullNumbers::*what,
                                 std::span<const std::uint8_t> record, HostFiles& files) {
  const std::optional<HullNumbers> hull = files.specs.Hull(Number(kShipLayout, "ST", record));
  if (!hull) return std::nullopt;
  return AtMost((*hull).*what, " for its hull");
}

const Allowed kTech = {1, 10, "limits of 1 to 10"};

const std::array<Limit, 14> kLimits = {{
    {{"planet", "MI", "at most the clans up to 200, then 200 + sqrt(clans - 200)"},
     &kPlanetLayout,
     [](const RecordLayout& layout, std::span<const std::uint8_t> record, std::int32_t value,
        HostFiles&) { return Past(value, Structures(200, layout, record)); }},
    {{"planet", "FA", "at most the clans up to 100, then 100 + sqrt(clans - 100)"},
     &kPlanetLayout,
     [](const RecordLayout& layout, std::span<const std::uint8_t> record, std::int32_t value,
        HostFiles&) { return Past(value, Structures(100, layout, record)); }},
    {{"planet", "DE", "at most the clans up to 50, then 50 + sqrt(clans - 50)"},
     &kPlanetLayout,
     [](const RecordLayout& layout, std::span<const std::uint8_t> record, std::int32_t value,
        HostFiles&) { return Past(value, Structures(50, layout, record)); }},
    {{"ship", "BE", "at most its hull's beams"},
     &kShipLayout,
     [](const RecordLayout&, std::span<const std::uint8_t> record, std::int32_t value,
        HostFiles& files) { return Past(value, HullHolds(&HullNumbers::beams, record, files)); }},
    {{"ship", "TT", "at most its hull's torpedo launchers"},
     &kShipLayout,
     [](const RecordLayout&, std::span<const std::uint8_t> record, std::int32_t value,
        HostFiles& files) { return Past(value, HullHolds(&HullNumbers::tubes, record, files)); }},
    {{"ship", "FB", "at most its hull's fighter bays"},
     &kShipLayout,
     [](const RecordLayout&, std::span<const std::uint8_t> record, std::int32_t value,
        HostFiles& files) { return Past(value, HullHolds(&HullNumbers::bays, record, files)); }},
    {{"ship", "MY", "at most 10000"},
     &kShipLayout,
     [](const RecordLayout&, std::span<const std::uint8_t>, std::int32_t value, HostFiles&) {
       return Past(value, AtMost(10'000));
     }},
    {{"starbase", "DE", "at most 200"},
     &kStarbaseLayout,
     [](const RecordLayout&, std::span<const std::uint8_t>, std::int32_t value, HostFiles&) {
       return Past(value, AtMost(200));
     }},
    {{"starbase", "FI", "at most 60"},
     &kStarbaseLayout,
     [](const RecordLayout&, std::span<const std::uint8_t>, std::int32_t value, HostFiles&) {
       return Past(value, AtMost(60));
     }},
    {{"starbase", "HT", "1 to 10"},
     &kStarbaseLayout,
     [](const RecordLayout&, std::span<const std::uint8_t>, std::int32_t value, HostFiles&) {
       return Past(value, kTech);
     }},
    {{"starbase", "ET", "1 to 10"},
     &kStarbaseLayout,
     [](const RecordLayout&, std::span<const std::uint8_t>, std::int32_t value, HostFiles&) {
       return Past(value, kTech);
     }},
    {{"starbase", "BT", "1 to 10"},
     &kStarbaseLayout,
     [](const RecordLayout&, std::span<const std::uint8_t>, std::int32_t value, HostFiles&) {
       return Past(value, kTech);
     }},
    {{"starbase", "TT", "1 to 10"},
     &kStarbaseLayout,
     [](const RecordLayout&, std::span<const std::uint8_t>, std::int32_t value, HostFiles&) {
       return Past(value, kTech);
     }},
    {{"ship", "ST", "a hull of its owner's race list"},
     &kShipLayout,
     [](const RecordLayout& layout, std::span<const std::uint8_t> record, std::int32_t value,
        HostFiles& files) -> std::optional<std::string> {
       const std::int32_t owner = Number(layout, "RA", record);
       if (owner == 0 || value == 0) return std::nullopt;
       if (files.lists.Holds(owner, value).value_or(true)) return std::nullopt;
       return "is not in race " + std::to_string(owner) + "'s ship list";
     }},
}};

}  // namespace

std::span<const HostLimitRow> HostLimitRows() {
  static const std::vector<HostLimitRow> rows = [] {
    std::vector<HostLimitRow> all;
    for (const Limit& limit : kLimits) all.push_back(limit.row);
    return all;
  }();
  return rows;
}

std::vector<std::string> PastTheHostsLimits(const RecordLayout& layout, std::int32_t record,
                                            std::span<const std::uint8_t> bytes,
                                            std::span<const RecordField* const> changed,
                                            HostFiles& files) {
  std::vector<std::string> past;
  const std::string named = std::string(layout.kind) + " " + std::to_string(record) + " ";
  for (const RecordField* row : changed) {
    const std::string key = FieldKey(layout, *row);
    const std::int32_t value = WholeNumberIn(*row, bytes);
    for (const Limit& limit : kLimits) {
      if (limit.layout != &layout || limit.row.key != key) continue;
      if (const std::optional<std::string> why = limit.past(layout, bytes, value, files)) {
        past.push_back(named + key + " " + std::to_string(value) + " " + *why);
      }
    }
  }
  return past;
}

}  // namespace tarnwick
