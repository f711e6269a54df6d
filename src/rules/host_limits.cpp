#include "rules/host_limits.h"

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "records/field_keys.h"
#include "records/planet_record.h"
#include "records/ship_record.h"
#include "records/starbase_record.h"

namespace tarnwick {

namespace {

// Why the field's value lies past the limit in a record with these bytes ("is past the
// host's limit of 200"); nullopt where it does not, or where a missing file leaves the limit
// unknown.
using PastLimit = std::optional<std::string> (*)(const RecordLayout& layout,
                                                 std::span<const std::uint8_t> record,
                                                 std::int32_t value, HostFiles& files);

// One row of the table: the field it holds to, the limit in the manual's words, the test.
struct Limit {
  const RecordLayout* layout;
  std::string_view key;
  std::string_view words;
  PastLimit past;
};

// Why a value above highest lies past it: "is past the host's limit of 200" and what after
// adds, made only for a value past it, as a check of a fleet looks at every field of every
// record.
template <typename After>
std::optional<std::string> PastHighest(std::int32_t value, std::int32_t highest, After after) {
  if (value <= highest) return std::nullopt;
  return "is past the host's limit of " + std::to_string(highest) + after();
}

// A screen's code of the record, read whole: the clans, the hull.
std::int32_t Number(const RecordLayout& layout, std::string_view code,
                    std::span<const std::uint8_t> record) {
  return WholeNumberIn(*FindField(layout, code), record);
}

// The whole number nearest the square root of n: the root r rounds down while n is at most
// r * r + r, since (r + 1/2) squared is r * r + r + 1/4.
std::int32_t RoundedRoot(std::int32_t n) {
  std::int64_t root = static_cast<std::int64_t>(std::sqrt(static_cast<double>(n)));
  while (root * root > n) --root;
  while ((root + 1) * (root + 1) <= n) ++root;
  return static_cast<std::int32_t>(n > root * root + root ? root + 1 : root);
}

// Structures a planet's colonists can run: as many as their clans up to a step, then the
// step and the square root of the clans beyond it, rounded as the hosts round it (the
// description of pdata.hst has ROUND(200 + SQRT(clans - 200)) mines).
std::int32_t Structures(std::int32_t step, std::int32_t clans) {
  return clans <= step ? clans : step + RoundedRoot(clans - step);
}

// The limits of the table's rows, each a function of the record and the game's files.
template <std::int32_t kStep>
std::optional<std::string> PastStructures(const RecordLayout& layout,
                                          std::span<const std::uint8_t> record, std::int32_t value,
                                          HostFiles&) {
  const std::int32_t clans = Number(layout, "CC", record);
  return PastHighest(value, Structures(kStep, clans),
                     [clans] { return " for " + std::to_string(clans) + " clans"; });
}

template <std::int32_t HullNumbers::*kWhat>
std::optional<std::string> PastTheHull(const RecordLayout&, std::span<const std::uint8_t> record,
                                       std::int32_t value, HostFiles& files) {
  const std::optional<HullNumbers> hull = files.specs.Hull(Number(kShipLayout, "ST", record));
  if (!hull) return std::nullopt;
  return PastHighest(value, (*hull).*kWhat, [] { return std::string(" for its hull"); });
}

template <std::int32_t kHighest>
std::optional<std::string> PastAtMost(const RecordLayout&, std::span<const std::uint8_t>,
                                      std::int32_t value, HostFiles&) {
  return PastHighest(value, kHighest, [] { return std::string(); });
}

std::optional<std::string> PastTech(const RecordLayout&, std::span<const std::uint8_t>,
                                    std::int32_t value, HostFiles&) {
  if (value >= 1 && value <= 10) return std::nullopt;
  return "is past the host's limits of 1 to 10";
}

std::optional<std::string> NotInTheOwnersList(const RecordLayout& layout,
                                              std::span<const std::uint8_t> record,
                                              std::int32_t value, HostFiles& files) {
  const std::int32_t owner = OwnerRace(layout, record);
  if (owner == 0 || value == 0) return std::nullopt;
  if (files.lists.Holds(owner, value).value_or(true)) return std::nullopt;
  return "is not in race " + std::to_string(owner) + "'s ship list";
}

const Limit kLimits[] = {
    {&kPlanetLayout, "MI", "at most the clans up to 200, then 200 + sqrt(clans - 200), rounded",
     PastStructures<200>},
    {&kPlanetLayout, "FA", "at most the clans up to 100, then 100 + sqrt(clans - 100), rounded",
     PastStructures<100>},
    {&kPlanetLayout, "DE", "at most the clans up to 50, then 50 + sqrt(clans - 50), rounded",
     PastStructures<50>},
    {&kShipLayout, "BE", "at most its hull's beams", PastTheHull<&HullNumbers::beams>},
    {&kShipLayout, "TT", "at most its hull's torpedo launchers", PastTheHull<&HullNumbers::tubes>},
    {&kShipLayout, "FB", "at most its hull's fighter bays", PastTheHull<&HullNumbers::bays>},
    {&kShipLayout, "MY", "at most 10000", PastAtMost<10'000>},
    {&kShipLayout, "ST", "a hull of its owner's race list", NotInTheOwnersList},
    {&kStarbaseLayout, "DE", "at most 200", PastAtMost<200>},
    {&kStarbaseLayout, "FI", "at most 60", PastAtMost<60>},
    {&kStarbaseLayout, "HT", "1 to 10", PastTech},
    {&kStarbaseLayout, "ET", "1 to 10", PastTech},
    {&kStarbaseLayout, "BT", "1 to 10", PastTech},
    {&kStarbaseLayout, "TT", "1 to 10", PastTech},
};

// A row of the kind and a limit it is held to.
using LimitedRow = std::pair<const RecordField*, const Limit*>;

// The kind's rows that limits hold to, each with its limits in the table's order, found once
// for each layout: a check of a fleet looks at every field of every record. The layouts are
// the program's own, which live as long as it does.
const std::vector<LimitedRow>& LimitedRows(const RecordLayout& layout) {
  static std::map<const RecordLayout*, std::vector<LimitedRow>> found;
  const auto [rows, fresh] = found.try_emplace(&layout);
  if (fresh) {
    for (const RecordField* row : CommandRows(layout)) {
      for (const Limit& limit : kLimits) {
        if (limit.layout == &layout && limit.key == FieldKey(layout, *row)) {
          rows->second.emplace_back(row, &limit);
        }
      }
    }
  }
  return rows->second;
}

}  // namespace

std::vector<std::string> PastTheHostsLimits(const RecordLayout& layout, std::int32_t record,
                                            std::span<const std::uint8_t> bytes,
                                            std::span<const RecordField* const> changed,
                                            HostFiles& files) {
  std::vector<std::string> past;
  const std::vector<LimitedRow>& limited = LimitedRows(layout);
  if (limited.empty()) return past;
  for (const RecordField* row : changed) {
    for (const auto& [held, limit] : limited) {
      if (held != row) continue;
      const std::int32_t value = WholeNumberIn(*row, bytes);
      if (const std::optional<std::string> why = limit->past(layout, bytes, value, files)) {
        past.push_back(std::string(layout.kind) + " " + std::to_string(record) + " " +
                       std::string(limit->key) + " " + std::to_string(value) + " " + *why);
      }
    }
  }
  return past;
}

}  // namespace tarnwick
