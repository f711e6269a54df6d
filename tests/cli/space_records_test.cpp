// Minefields, ion storms and ufos: each kind read against the test's own decode of a file it
// makes, set at the edges of its keys, journaled and undone byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "command_test.h"
#include "json_value.h"
#include "listing_output.h"
#include "text_parts.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::JsonValue;

// A field as the public descriptions of the files place it.
struct FieldAt {
  std::string key;
  std::size_t offset;
  std::size_t width;  // a text's, or 2 or 4 for a number, signed and lowest byte first
  bool text;
  std::int64_t lowest;  // what set takes
  std::int64_t highest;
};

struct SpaceKind {
  std::string kind;
  std::string file;
  std::size_t prefix;
  std::size_t record_size;
  int count;
  std::size_t tail;  // bytes after the records, kept as they are
  std::vector<FieldAt> fields;
};

const std::vector<SpaceKind> kKinds = {
    {"minefield",
     "mines.hst",
     0,
     12,
     500,
     0,
     {{"x", 0, 2, false, -32768, 32767},
      {"y", 2, 2, false, -32768, 32767},
      {"owner", 4, 2, false, 0, 11},
      {"units", 6, 4, false, 0, 2147483647},
      {"type", 10, 2, false, 0, 1}}},
    {"storm",
     "grey.hst",
     1000,
     16,
     50,
     37,
     {{"x", 0, 2, false, -32768, 32767},
      {"y", 2, 2, false, -32768, 32767},
      {"radius", 4, 2, false, 0, 32767},
      {"voltage", 6, 2, false, 0, 32767},
      {"heading", 8, 2, false, 0, 359},
      {"growing", 10, 2, false, 0, 1}}},
    {"ufo",
     "ufo.hst",
     0,
     78,
     100,
     0,
     {{"colour", 0, 2, false, 0, 15},
      {"name", 2, 20, true, 0, 0},
      {"info1", 22, 20, true, 0, 0},
      {"info2", 42, 20, true, 0, 0},
      {"x", 62, 2, false, -32768, 32767},
      {"y", 64, 2, false, -32768, 32767},
      {"warp", 66, 2, false, -32768, 32767},
      {"heading", 68, 2, false, -1, 359},
      {"planet_range", 70, 2, false, -32768, 32767},
      {"ship_range", 72, 2, false, -32768, 32767},
      {"radius", 74, 2, false, -32768, 32767},
      {"type", 76, 2, false, -32768, 32767}}},
};

std::int64_t Decoded(const Bytes& bytes, std::size_t at, std::size_t width) {
  std::uint32_t bits = 0;
  for (std::size_t i = width; i-- > 0;) bits = bits << 8 | bytes[at + i];
  if (width == 2) return static_cast<std::int16_t>(bits);
  return static_cast<std::int32_t>(bits);
}

void Encode(Bytes& bytes, std::size_t at, std::size_t width, std::int64_t value) {
  for (std::size_t i = 0; i < width; ++i) {
    bytes[at + i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i));
  }
}

void PrintTo(const SpaceKind& kind, std::ostream* out) {
  *out << kind.kind;
}

class SpaceRecordsTest : public testing::CommandTest,
                         public ::testing::WithParamInterface<SpaceKind> {
 protected:
  // Every byte of the file differs from its neighbours, so a field read a byte off shows it;
  // record 1 is left empty and the last record holds the highest bytes of every field.
  Bytes Made() const {
    const SpaceKind& k = GetParam();
    Bytes bytes(k.prefix + k.record_size * static_cast<std::size_t>(k.count) + k.tail);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      bytes[i] = static_cast<std::uint8_t>(0x81 + i * 7);
    }
    const std::size_t first = k.prefix;
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(first), k.record_size, 0);
    for (int record = 1; record <= k.count; ++record) {
      for (const FieldAt& field : k.fields) {
        if (!field.text) continue;
        const std::size_t at = Start(record) + field.offset;
        const std::string text = "T" + std::to_string(record) + field.key;
        for (std::size_t i = 0; i < field.width; ++i) {
          bytes[at + i] = static_cast<std::uint8_t>(i < text.size() ? text[i] : ' ');
        }
      }
    }
    return bytes;
  }
  std::size_t Start(int record) const {
    return GetParam().prefix + static_cast<std::size_t>(record - 1) * GetParam().record_size;
  }
  JsonValue Shown(int record) const {
    return testing::ParseJson(Out({"show", GetParam().kind, std::to_string(record), "--json"}));
  }
};

TEST_P(SpaceRecordsTest, EveryFieldReadsAsTheFileHoldsIt) {
  const SpaceKind& k = GetParam();
  const Bytes bytes = Made();
  dir_.Write(k.file, bytes);
  for (const int record : {2, k.count / 2, k.count}) {
    SCOPED_TRACE(record);
    const JsonValue shown = Shown(record);
    for (const FieldAt& field : k.fields) {
      SCOPED_TRACE(field.key);
      const std::size_t at = Start(record) + field.offset;
      if (field.text) {
        EXPECT_EQ(shown[field.key]["value"].Text(),
                  testing::Trimmed(testing::TextOf(bytes, at, field.width)));
      } else {
        EXPECT_EQ(shown[field.key]["value"].Number(), Decoded(bytes, at, field.width));
      }
    }
  }
}

TEST_P(SpaceRecordsTest, AnEmptyRecordIsLeftOutOfAll) {
  const SpaceKind& k = GetParam();
  dir_.Write(k.file, Made());
  const std::string all = Out({"show", k.kind, "all", "--csv", "--fields", k.fields[0].key});
  EXPECT_EQ(testing::OutputLines(all).size(), static_cast<std::size_t>(k.count))
      << "a header and every record but the first";
}

TEST_P(SpaceRecordsTest, SetAtTheEdgesWritesTheFieldAloneAndUndoPutsEveryByteBack) {
  const SpaceKind& k = GetParam();
  const Bytes original = Made();
  dir_.Write(k.file, original);
  const int record = 2;
  const std::string number = std::to_string(record);
  for (const FieldAt& field : k.fields) {
    SCOPED_TRACE(field.key);
    const std::size_t at = Start(record) + field.offset;
    if (field.text) {
      const std::string text(field.width, 'z');
      Out({"set", k.kind, number, field.key, text});
      Bytes expected = dir_.Read(k.file);
      EXPECT_EQ(testing::TextOf(expected, at, field.width), text);
      EXPECT_NE(Run({"set", k.kind, number, field.key, text + "z"}).status, 0);
      EXPECT_EQ(dir_.Read(k.file), expected) << "a text too long writes nothing";
      continue;
    }
    for (const std::int64_t edge : {field.lowest, field.highest}) {
      Bytes expected = dir_.Read(k.file);
      Encode(expected, at, field.width, edge);
      // A place outside the galaxy is warned of, and written.
      const testing::CommandRun set = Run({"set", k.kind, number, field.key, std::to_string(edge)});
      EXPECT_EQ(set.status, 0) << set.err;
      EXPECT_EQ(dir_.Read(k.file), expected) << edge;
    }
    const Bytes before = dir_.Read(k.file);
    for (const std::int64_t past : {field.lowest - 1, field.highest + 1}) {
      EXPECT_NE(Run({"set", k.kind, number, field.key, std::to_string(past)}).status, 0) << past;
      EXPECT_EQ(dir_.Read(k.file), before) << past;
    }
  }
  const std::string log = Out({"log"});
  for (const FieldAt& field : k.fields) {
    EXPECT_NE(log.find(k.file + " " + number + " " + field.key + " "), std::string::npos) << log;
  }
  while (dir_.Read(k.file) != original) {
    const testing::CommandRun undo = Run({"undo"});
    ASSERT_EQ(undo.status, 0) << undo.err;
  }
}

TEST_P(SpaceRecordsTest, DeleteEmptiesTheRecordsAloneAndUndoPutsThemBack) {
  const SpaceKind& k = GetParam();
  const Bytes original = Made();
  dir_.Write(k.file, original);
  const testing::CommandRun deleted = Run({"delete", k.kind, "2,4"});
  ASSERT_EQ(deleted.status, 0) << deleted.err;
  // Every field's bytes 0; a storm's four unused bytes are kept as they are.
  std::size_t fields_end = 0;
  for (const FieldAt& field : k.fields)
    fields_end = std::max(fields_end, field.offset + field.width);
  Bytes expected = original;
  for (const int record : {2, 4}) {
    std::fill_n(expected.begin() + static_cast<std::ptrdiff_t>(Start(record)), fields_end, 0);
  }
  EXPECT_EQ(dir_.Read(k.file), expected) << "the prefix, the other records and the tail kept";
  ASSERT_EQ(Run({"undo"}).status, 0);
  EXPECT_EQ(dir_.Read(k.file), original);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpaceRecordsTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<SpaceKind>& info) {
                           return info.param.kind;
                         });

class DeleteKindsTest : public testing::CommandTest {};

// delete takes the kinds whose records may hold nothing; any other is a usage error that names
// them, and writes nothing.
TEST_F(DeleteKindsTest, AnyOtherKindIsRefusedNamingTheKindsItTakes) {
  ASSERT_EQ(testing::RunCommand(TARNWICK_DEMO_MAKER, {"."}, dir_.Path()).status, 0);
  const auto files = testing::FilesIn(dir_.Path());
  for (const std::vector<std::string>& words :
       std::vector<std::vector<std::string>>{{"delete"},
                                             {"delete", "planet", "1"},
                                             {"delete", "racelist", "1"},
                                             {"delete", "race", "1"},
                                             {"delete", "player", "1"},
                                             {"delete", "planetname", "1"}}) {
    const testing::CommandRun run = Run(words);
    EXPECT_EQ(run.status, 2) << testing::Typed(words);
    EXPECT_NE(run.err.find("ship, starbase, minefield, storm or ufo"), std::string::npos)
        << run.err;
  }
  EXPECT_EQ(testing::FilesIn(dir_.Path()), files);
}

class MinefieldRadiusTest : public testing::CommandTest {};

TEST_F(MinefieldRadiusTest, IsTheWholeSquareRootOfTheUnitsAndIsNotSet) {
  struct Case {
    std::int64_t units;
    std::int64_t radius;
  };
  const Case cases[] = {{0, 0},
                        {1, 1},
                        {3, 1},
                        {4, 2},
                        {22'499, 149},
                        {22'500, 150},
                        {-5, 0},
                        {2'147'395'600, 46'340},
                        {2'147'483'647, 46'340}};
  Bytes mines(500 * 12, 0);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    Encode(mines, i * 12 + 4, 2, 1);
    Encode(mines, i * 12 + 6, 4, cases[i].units);
  }
  dir_.Write("mines.hst", mines);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].units);
    const JsonValue shown =
        testing::ParseJson(Out({"show", "minefield", std::to_string(i + 1), "--json"}));
    EXPECT_EQ(shown["units"]["value"].Number(), cases[i].units);
    EXPECT_EQ(shown["radius"]["value"].Number(), cases[i].radius);
  }
  EXPECT_NE(Run({"set", "minefield", "1", "radius", "5"}).status, 0);
  EXPECT_EQ(dir_.Read("mines.hst"), mines);
}

TEST_F(MinefieldRadiusTest, AMissingFileIsToldByName) {
  for (const std::string kind : {"minefield", "storm", "ufo"}) {
    const testing::CommandRun run = Run({"show", kind, "1"});
    EXPECT_NE(run.status, 0) << kind;
    EXPECT_NE(run.err.find("missing"), std::string::npos) << run.err;
  }
}

// Each rule of check on a record of its own, and a record every rule passes.
TEST_F(MinefieldRadiusTest, CheckFindsEachRuleOfTheMinefieldsAndStorms) {
  struct Mine {
    std::int64_t x, y, owner, units, type;
  };
  const Mine mines[] = {
      {2000, 2000, 7, 400, 1},     // 1: a web of race 7, as it should be
      {2000, 2000, 12, 400, 0},    // 2
      {2000, 2000, 3, 0, 0},       // 3
      {-1, 2000, 3, 400, 0},       // 4
      {2000, 4001, 3, 400, 0},     // 5
      {2000, 2000, 3, 400, 1},     // 6
      {2000, 2000, 3, 22'501, 0},  // 7
      {2000, 2000, 0, 400, 0},     // 8
  };
  // The demo game, which every rule passes.
  ASSERT_EQ(testing::RunCommand(TARNWICK_DEMO_MAKER, {"."}, dir_.Path()).status, 0);
  Bytes file(500 * 12, 0);
  for (std::size_t i = 0; i < std::size(mines); ++i) {
    const Mine& m = mines[i];
    for (const auto& [at, width, value] :
         {std::tuple{0, 2, m.x}, {2, 2, m.y}, {4, 2, m.owner}, {6, 4, m.units}, {10, 2, m.type}}) {
      Encode(file, i * 12 + static_cast<std::size_t>(at), static_cast<std::size_t>(width), value);
    }
  }
  dir_.Write("mines.hst", file);
  Bytes grey(1000 + 50 * 16 + 8, 0);
  Encode(grey, 1000 + 6, 2, 50);        // storm 1: voltage without radius
  Encode(grey, 1000 + 16 + 4, 2, 100);  // storm 2: both, as it should be
  Encode(grey, 1000 + 16 + 6, 2, 50);
  dir_.Write("grey.hst", grey);
  const testing::CommandRun run = Run({"check", "--json"});
  std::vector<std::string> found;
  for (const std::string& line : testing::OutputLines(run.out)) {
    const JsonValue finding = testing::ParseJson(line);
    found.push_back(finding["kind"].Text() + " " + std::to_string(finding["number"].Number()) +
                    " " + finding["key"].Text() + " " + finding["rule"].Text());
  }
  const std::vector<std::string> expected = {
      "minefield 2 owner minefield_owner_past_11", "minefield 3 units minefield_without_units",
      "minefield 4 x minefield_outside_galaxy",    "minefield 5 y minefield_outside_galaxy",
      "minefield 6 type web_of_other_race",        "minefield 7 units minefield_units_past_host",
      "minefield 8 owner minefield_owner_past_11", "storm 1 radius storm_without_radius",
  };
  EXPECT_EQ(found, expected) << run.out << run.err;
}

}  // namespace
}  // namespace tarnwick
