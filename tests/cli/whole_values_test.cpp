// The largest and smallest value of each width, and owners taken away and given back: set
// writes the field's bytes alone, as the host keeps them, the journal holds those bytes, show
// reads the value back, and undo gives every byte of the file back.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "command_run.h"
#include "command_test.h"
#include "game_dir.h"
#include "host_records.h"
#include "json_value.h"
#include "small_game.h"
#include "text_parts.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::CommandRun;

struct Place {
  std::string file;
  int prefix;
  int size;
};

Place PlaceOf(const std::string& kind) {
  if (kind == "planet") return {"pdata.hst", 2, 85};
  if (kind == "ship") return {"ship.hst", 2, 107};
  if (kind == "starbase") return {"bdata.hst", 2, 156};
  return {"truehull.dat", 0, 40};
}

std::string Hex(const Bytes& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const std::uint8_t byte : bytes) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xF];
  }
  return hex;
}

// The value show gives under a key: a top-level field, a storage slot by its code, a race
// list's slot by its number.
std::int64_t ShownValue(const testing::JsonValue& record, const std::string& key) {
  const testing::JsonObject& members = record.Object();
  if (const auto found = members.find(key); found != members.end())
    return found->second["value"].Number();
  for (const auto& [name, member] : members) {
    if (!std::holds_alternative<std::shared_ptr<testing::JsonArray>>(member.value)) continue;
    for (const testing::JsonValue& slot : member.Array()) {
      const bool named = name == "slots" ? std::to_string(slot["slot"].Number()) == key
                                         : slot["code"].Text() == key;
      if (named) return slot["value"].Number();
    }
  }
  ADD_FAILURE() << "show gives no " << key;
  return -1;
}

class WholeValuesTest : public testing::CommandTest {
 protected:
  // Three records of each kind, every byte of the records unlike its neighbours, so that a
  // byte written past a field, or left out, shows.
  void SetUp() override {
    testing::WriteSmallGame(dir_, 3, 3, 3);
    for (const std::string kind : {"planet", "ship", "starbase"}) {
      const Place place = PlaceOf(kind);
      Bytes bytes = dir_.Read(place.file);
      const Bytes pattern = testing::PatternedBytes(bytes.size());
      std::copy(pattern.begin() + place.prefix, pattern.end(), bytes.begin() + place.prefix);
      dir_.Write(place.file, bytes);
    }
  }

  // Sets the key of the record to value and checks that only the bytes at the field's offset
  // became stored, journaled as such, and that show gives the value back; returns the change
  // number.
  std::string SetAndCheck(const std::string& kind, const std::string& record,
                          const std::string& key, const std::string& value, int offset,
                          const Bytes& stored, std::int64_t shown) {
    const Place place = PlaceOf(kind);
    const Bytes before = dir_.Read(place.file);
    const CommandRun run = Run({"set", kind, record, "--", key, value});
    EXPECT_EQ(run.status, 0) << run.err;
    for (const std::string& line : testing::Split(run.err, '\n')) {
      EXPECT_TRUE(line.starts_with("tarnwick: warning: ")) << line;
    }
    const std::string change = run.out.substr(0, run.out.find('\n'));
    const int number =
        kind == "racelist" ? (record == "B" ? 11 : std::stoi(record)) : std::stoi(record);
    const std::size_t at =
        static_cast<std::size_t>(place.prefix + (number - 1) * place.size + offset);
    Bytes expected = before;
    std::copy(stored.begin(), stored.end(), expected.begin() + static_cast<std::ptrdiff_t>(at));
    EXPECT_EQ(dir_.Read(place.file), expected) << "only the field's bytes";

    const Bytes old_bytes(before.begin() + static_cast<std::ptrdiff_t>(at),
                          before.begin() + static_cast<std::ptrdiff_t>(at + stored.size()));
    const std::vector<std::string> line = JournalField(change);
    EXPECT_EQ(line.size(), 12u);
    if (line.size() == 12u) {
      EXPECT_EQ(line[6], std::to_string(at));
      EXPECT_EQ(line[7], std::to_string(stored.size()));
      EXPECT_EQ(line[8], Hex(old_bytes));
      EXPECT_EQ(line[9], Hex(stored));
    }
    const testing::JsonValue json = testing::ParseJson(Out({"show", kind, record, "--json"}));
    EXPECT_EQ(ShownValue(json, key), shown);
    return change;
  }

  // The columns of the one field line of a change in the journal.
  std::vector<std::string> JournalField(const std::string& change) const {
    std::vector<std::string> found;
    if (!dir_.Exists("tarnwick.log")) return found;
    for (const std::string& line :
         testing::Split(testing::TextOf(dir_.Read("tarnwick.log")), '\n')) {
      if (line.starts_with("field\t" + change + "\t")) {
        EXPECT_TRUE(found.empty()) << "one field line for change " << change;
        found = testing::Split(line, '\t');
      }
    }
    return found;
  }

  void Undo() const {
    const CommandRun run = Run({"undo"});
    EXPECT_EQ(run.status, 0) << run.err;
  }
};

TEST_F(WholeValuesTest, EdgesOfEachWidthAreStoredByteForByteAndUndone) {
  struct Edge {
    std::string kind;
    std::string record;
    std::string key;
    std::string value;
    int offset;
    Bytes stored;
    std::int64_t shown;
  };
  const Edge edges[] = {
      {"planet", "2", "MI", "32767", 7, {0xFF, 0x7F}, 32767},
      {"planet", "2", "MI", "0", 7, {0x00, 0x00}, 0},
      {"planet", "2", "CH", "-300", 69, {0xD4, 0xFE}, -300},
      {"planet", "2", "NH", "100", 71, {0x64, 0x00}, 100},
      {"planet", "2", "CC", "2147483647", 29, {0xFF, 0xFF, 0xFF, 0x7F}, 2147483647},
      {"planet", "2", "CC", "0", 29, {0x00, 0x00, 0x00, 0x00}, 0},
      {"planet", "2", "MO", "2147483647", 37, {0xFF, 0xFF, 0xFF, 0x7F}, 2147483647},
      {"planet", "2", "MO", "0", 37, {0x00, 0x00, 0x00, 0x00}, 0},
      {"planet", "2", "NC", "2147483647", 75, {0xFF, 0xFF, 0xFF, 0x7F}, 2147483647},
      {"planet", "2", "PT", "-32667", 81, {0xFF, 0x7F}, -32667},
      {"planet", "2", "PT", "32868", 81, {0x00, 0x80}, 32868},
      {"planet", "3", "build_base", "1", 83, {0x01, 0x00}, 1},  // the record's last bytes
      {"ship", "2", "x", "-32768", 13, {0x00, 0x80}, -32768},
      {"ship", "2", "x", "32767", 13, {0xFF, 0x7F}, 32767},
      {"ship", "2", "waypoint_dy", "-1", 11, {0xFF, 0xFF}, -1},
      {"ship", "2", "ET", "6", 17, {0x06, 0x00}, 6},  // the small game's six engines
      {"ship", "3", "MY", "32767", 105, {0xFF, 0x7F}, 32767},
      {"starbase", "2", "O10", "32767", 132, {0xFF, 0x7F}, 32767},
      {"starbase", "3", "build_launchers", "20", 152, {0x14, 0x00}, 20},
      {"racelist", "B", "20", "2", 38, {0x02, 0x00}, 2},  // the small game's two hulls
  };
  for (const Edge& edge : edges) {
    SCOPED_TRACE(edge.kind + " " + edge.record + " " + edge.key + " " + edge.value);
    const Place place = PlaceOf(edge.kind);
    const Bytes before = dir_.Read(place.file);
    SetAndCheck(edge.kind, edge.record, edge.key, edge.value, edge.offset, edge.stored, edge.shown);
    Undo();
    EXPECT_EQ(dir_.Read(place.file), before) << "undo gives every byte back";
  }
}

// A planet and a ship left unowned and owned again: two changes, each journaled with its
// bytes, and two undos back to the file as it was.
TEST_F(WholeValuesTest, AnOwnerTakenAwayAndGivenBackIsJournaledAndUndone) {
  for (const std::string kind : {"planet", "ship"}) {
    SCOPED_TRACE(kind);
    const int owner = kind == "planet" ? 0 : 2;
    const Place place = PlaceOf(kind);
    const Bytes before = dir_.Read(place.file);
    const std::string unowned = SetAndCheck(kind, "2", "RA", "0", owner, {0x00, 0x00}, 0);
    const Bytes without = dir_.Read(place.file);
    const std::string owned = SetAndCheck(kind, "2", "RA", "4", owner, {0x04, 0x00}, 4);
    EXPECT_NE(unowned, owned);
    EXPECT_EQ(JournalField(owned).at(10), "0") << "owned again from none";
    Undo();
    EXPECT_EQ(dir_.Read(place.file), without);
    Undo();
    EXPECT_EQ(dir_.Read(place.file), before);
  }
}

}  // namespace
}  // namespace tarnwick
