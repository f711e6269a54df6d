// Every byte of a record read by one key of show's JSON, at its place in that key's field: each
// byte set to 1 alone, one record apiece, and every record shown in one run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "command_run.h"
#include "command_test.h"
#include "game_dir.h"
#include "host_records.h"
#include "json_value.h"
#include "listing_output.h"
#include "small_game.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::CommandRun;
using testing::JsonValue;

// How a field's bytes show: a little-endian number, the temperature (100 less its word), or
// a text of one glyph a byte.
enum class Shown { kNumber, kTemperature, kText };

struct Field {
  std::string key;
  int width;
  Shown shown = Shown::kNumber;
};

// A record as the host's files lay it out, field after field from byte 0.
struct Kind {
  std::string name;
  std::string file;
  int prefix;   // bytes before the first record
  int records;  // the most records show takes at once
  int size;     // of a record
  std::vector<Field> fields;

  int FieldBytes() const {
    int bytes = 0;
    for (const Field& field : fields) bytes += field.width;
    return bytes;
  }
};

// Names the kind where a failure shows its parameter.
void PrintTo(const Kind& kind, std::ostream* out) {
  *out << kind.name;
}

std::vector<Field> Words(const std::vector<std::string>& keys) {
  std::vector<Field> fields;
  for (const std::string& key : keys) fields.push_back({key, 2});
  return fields;
}

std::vector<Field> Numbered(const std::string& letter, int count) {
  std::vector<Field> fields;
  for (int k = 1; k <= count; ++k) fields.push_back({letter + std::to_string(k), 2});
  return fields;
}

std::vector<Field> Joined(const std::vector<std::vector<Field>>& parts) {
  std::vector<Field> fields;
  for (const std::vector<Field>& part : parts)
    fields.insert(fields.end(), part.begin(), part.end());
  return fields;
}

Kind Planet() {
  return {"planet",
          "pdata.hst",
          2,
          500,
          85,
          Joined({Words({"RA", "planet"}),
                  {{"FL", 3, Shown::kText}},
                  Words({"MI", "FA", "DE"}),
                  {{"NS", 4},
                   {"TS", 4},
                   {"DS", 4},
                   {"MS", 4},
                   {"CC", 4},
                   {"SU", 4},
                   {"MO", 4},
                   {"NG", 4},
                   {"TG", 4},
                   {"DG", 4},
                   {"MG", 4}},
                  Words({"ND", "TD", "DD", "MD", "CT", "NT", "CH", "NH", "NO"}),
                  {{"NC", 4}, {"NR", 2}, {"PT", 2, Shown::kTemperature}, {"build_base", 2}}})};
}

Kind Ship() {
  return {
      "ship",
      "ship.hst",
      2,
      500,
      107,
      Joined({Words({"ship_num", "RA"}),
              {{"FL", 3, Shown::kText}},
              Words({"warp", "waypoint_dx", "waypoint_dy", "x", "y", "ET", "ST", "BT", "BE", "FB",
                     "TY", "AM", "TT", "mission", "prim_enemy", "tow", "damage", "CR", "CO"}),
              {{"name", 20, Shown::kText}},
              Words({"FU",
                     "TR",
                     "DU",
                     "MO",
                     "SU",
                     "unload_neutronium",
                     "unload_tritanium",
                     "unload_duranium",
                     "unload_molybdenum",
                     "unload_colonists",
                     "unload_supplies",
                     "unload_target",
                     "transfer_neutronium",
                     "transfer_tritanium",
                     "transfer_duranium",
                     "transfer_molybdenum",
                     "transfer_colonists",
                     "transfer_supplies",
                     "transfer_target",
                     "intercept",
                     "MY"})})};
}

Kind Starbase() {
  return {"starbase",
          "bdata.hst",
          2,
          500,
          156,
          Joined({Words({"starbase", "RA", "DE", "DA", "ET", "HT", "BT", "TT"}), Numbered("E", 9),
                  Numbered("H", 20), Numbered("B", 10), Numbered("U", 10), Numbered("O", 10),
                  Words({"FI", "shipyard_ship", "shipyard_action", "pri_orders", "build_hull",
                         "build_engine", "build_beam", "build_beams", "build_launcher",
                         "build_launchers", "untouched_154"})})};
}

Kind RaceList() {
  std::vector<Field> slots;
  for (int slot = 1; slot <= 20; ++slot) slots.push_back({std::to_string(slot), 2});
  return {"racelist", "truehull.dat", 0, 11, 40, slots};
}

// What a record's bytes give, key by key: each field's value (a storage slot under its code,
// a race list's slot under its number); the names beside the values left out.
std::map<std::string, JsonValue> ValuesByKey(const JsonValue& record) {
  std::map<std::string, JsonValue> values;
  for (const auto& [key, member] : record.Object()) {
    if (key == "format" || key == "kind" || key == "number" || key == "change" || key == "race") {
      continue;
    }
    if (std::holds_alternative<std::shared_ptr<testing::JsonArray>>(member.value)) {
      for (const JsonValue& slot : member.Array()) {
        const std::string name =
            key == "slots" ? std::to_string(slot["slot"].Number()) : slot["code"].Text();
        values[name] = slot["value"];
      }
    } else {
      values[key] = member.IsNull() ? member : member["value"];
    }
  }
  return values;
}

bool SameValue(const JsonValue& a, const JsonValue& b) {
  if (a.value.index() != b.value.index()) return false;
  if (a.IsNull()) return true;
  if (std::holds_alternative<std::int64_t>(a.value)) return a.Number() == b.Number();
  return a.Text() == b.Text();
}

// The UTF-8 text cut into its characters.
std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> characters;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) == 0x80 && !characters.empty()) {
      characters.back() += c;
    } else {
      characters.emplace_back(1, c);
    }
  }
  return characters;
}

// Whether the value of a field with byte place of it set to 1 differs from its zero value as
// that byte's place gives: a number by 256 to the place (less, for the temperature), a text
// in its place-th character alone.
::testing::AssertionResult ChangedAtPlace(const Field& field, int place, const JsonValue& zero,
                                          const JsonValue& walked) {
  if (field.shown == Shown::kText) {
    if (zero.IsNull() || walked.IsNull()) return ::testing::AssertionFailure() << "null text";
    // JSON leaves out a name's padding (its trailing blanks and NULs): put it back, as blanks.
    const auto padded = [&field](const std::string& text) {
      std::vector<std::string> characters = Characters(text);
      characters.resize(std::max(characters.size(), static_cast<std::size_t>(field.width)), " ");
      return characters;
    };
    const std::vector<std::string> before = padded(zero.Text());
    const std::vector<std::string> after = padded(walked.Text());
    if (before.size() != static_cast<std::size_t>(field.width) || after.size() != before.size()) {
      return ::testing::AssertionFailure() << "'" << walked.Text() << "' against '" << zero.Text()
                                           << "': not one character a byte";
    }
    for (std::size_t k = 0; k < before.size(); ++k) {
      if ((before[k] != after[k]) != (k == static_cast<std::size_t>(place))) {
        return ::testing::AssertionFailure()
               << "'" << walked.Text() << "' against '" << zero.Text() << "' at character " << k;
      }
    }
    return ::testing::AssertionSuccess();
  }
  if (zero.IsNull() || walked.IsNull()) return ::testing::AssertionFailure() << "null number";
  const std::int64_t step = std::int64_t{1} << (8 * place);
  const std::int64_t expected = field.shown == Shown::kTemperature ? -step : step;
  if (walked.Number() - zero.Number() == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << walked.Number() << " against " << zero.Number() << ": changed by "
         << walked.Number() - zero.Number() << ", not " << expected;
}

// The field the byte at offset belongs to, and its first byte as start.
const Field* FieldAt(const Kind& kind, int offset, int& start) {
  start = 0;
  for (const Field& field : kind.fields) {
    if (offset < start + field.width) return &field;
    start += field.width;
  }
  return nullptr;
}

class ByteWalkTest : public testing::CommandTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(ByteWalkTest, EveryByteIsReadByOneKeyAtItsPlaceInTheField) {
  const Kind& kind = GetParam();
  const int size = kind.size;
  ASSERT_EQ(kind.FieldBytes(), size) << "the table above is the record whole";
  testing::WriteSmallGame(dir_, 1, 1, 1);
  // Records 1 to n each have one byte set, record n + 1 none: the zero record they are held
  // against.
  const int per_run = kind.records - 1;
  for (int first = 0; first < size; first += per_run) {
    const int walked = std::min(per_run, size - first);
    const bool whole_file = kind.prefix == 0;  // the race lists are always eleven
    Bytes bytes(static_cast<std::size_t>(kind.prefix) +
                    static_cast<std::size_t>(whole_file ? kind.records : walked + 1) *
                        static_cast<std::size_t>(size),
                0);
    if (kind.prefix != 0) testing::PutLittleEndian(bytes, 0, 500, 2);
    for (int n = 0; n < walked; ++n) {
      bytes.at(static_cast<std::size_t>(kind.prefix + n * size + first + n)) = 1;
    }
    dir_.Write(kind.file, bytes);
    const std::string records = "1-" + std::to_string(walked + 1);
    const CommandRun run = Run({"show", kind.name, records, "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.err, "");
    const std::vector<JsonValue> shown = testing::ParseJsonLines(run.out);
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(walked + 1));
    const std::map<std::string, JsonValue> zero = ValuesByKey(shown.back());

    for (int n = 0; n < walked; ++n) {
      const int offset = first + n;
      SCOPED_TRACE(kind.name + " byte " + std::to_string(offset));
      const std::map<std::string, JsonValue> values = ValuesByKey(shown[n]);
      int start = 0;
      const Field* field = FieldAt(kind, offset, start);
      ASSERT_NE(field, nullptr);
      std::vector<std::string> changed;
      for (const auto& [key, value] : values) {
        const auto before = zero.find(key);
        ASSERT_NE(before, zero.end()) << key;
        if (!SameValue(value, before->second)) changed.push_back(key);
      }
      ASSERT_EQ(values.size(), zero.size());
      EXPECT_EQ(changed, std::vector<std::string>{field->key}) << "the keys that changed";
      const auto value = values.find(field->key);
      ASSERT_NE(value, values.end()) << field->key << " is no key of show's JSON";
      EXPECT_TRUE(ChangedAtPlace(*field, offset - start, zero.at(field->key), value->second))
          << field->key << " at its byte " << offset - start;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ByteWalkTest,
                         ::testing::Values(Planet(), Ship(), Starbase(), RaceList()),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace tarnwick
