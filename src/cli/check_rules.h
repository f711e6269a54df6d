// What check looks for: one table of rules, each a row of its name, the records it reads and
// its message, so that a rule is added in one place and the manual lists them all. A change
// is held to the same table: what check would report after it, and not before, it warns of.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/game.h"
#include "records/record_layout.h"
#include "rules/host_limits.h"

namespace tarnwick {

// The game as the rules read it: each kind's records read at the first question, and those a
// change would alter as it would leave them. A missing file, race list or specification file
// leaves the rules that need it finding nothing.
class CheckedGame {
 public:
  explicit CheckedGame(Game& game) : game_(game) {}

  // Record number of the kind; empty where its file is missing or too short to hold it.
  std::span<const std::uint8_t> Record(const RecordLayout& layout, std::int32_t number);
  // How many records of the kind the file holds; nullopt where it is missing.
  std::optional<std::int32_t> Held(const RecordLayout& layout);
  // From now on, record number of the kind reads as bytes (which must outlive this).
  void Changed(const RecordLayout& layout, std::int32_t number,
               std::span<const std::uint8_t> bytes);
  HostFiles& Host() { return game_.Host(); }
  GameNames& Names() { return game_.Names(); }

 private:
  Game& game_;
  std::map<std::pair<const RecordLayout*, std::int32_t>, std::span<const std::uint8_t>> changed_;
};

// What a rule finds in one record: the field it is about (empty for several) and why.
struct Found {
  std::string key;
  std::string message;  // after "ship 12: "
  bool operator==(const Found&) const = default;
};

// What records a rule looks at: those that hold something, those that hold nothing (a ship or
// starbase without an owner), or the file as a whole (record 0: the bytes before the first).
enum class Looks { kHeld, kEmpty, kFile };

struct CheckRule {
  std::string_view name;
  const RecordLayout* layout;  // the kind of record it looks at
  std::string_view reads;      // the files it reads, for the manual
  std::string_view message;    // what it says, in words, for the manual
  std::string_view source;     // where the rule comes from, for the manual
  std::vector<Found> (*find)(std::int32_t number, std::span<const std::uint8_t> record,
                             CheckedGame& game);
  Looks looks = Looks::kHeld;
};

std::span<const CheckRule> CheckRules();

// Whether the rule looks at a record with these bytes, held as HoldsRecord says of them.
bool LooksAt(const CheckRule& rule, std::span<const std::uint8_t> record, bool held);

// What the rules of the record's kind find in record number with these bytes, rule by rule.
std::vector<std::pair<const CheckRule*, Found>> FindingsOf(const RecordLayout& layout,
                                                           std::int32_t number,
                                                           std::span<const std::uint8_t> record,
                                                           CheckedGame& game);

}  // namespace tarnwick
