// Minefields, ion storms and ufos: each kind read against the test's own decode of a file it
// makes, set at the edges of its keys, journaled and undone byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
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

// A ufo.hst of 1,000 records, as the hosts that keep more write it: the same fields.
SpaceKind ThousandUfos() {
  SpaceKind ufos = kKinds.back();
  ufos.count = 1000;
  return ufos;
}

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
INSTANTIATE_TEST_SUITE_P(ThousandUfos, SpaceRecordsTest, ::testing::Values(ThousandUfos()),
                         [](const ::testing::TestParamInfo<SpaceKind>& info) {
                           return info.param.kind;
                         });

// ufo.hst holds 1,000 records where it is long enough for them, else 100: a file between
// holds 100, and the records past them are no ufo's.
class UfoCountTest : public testing::CommandTest {};

TEST_F(UfoCountTest, IsTheThousandOnlyWhereTheFileHoldsThemAll) {
  struct Case {
    std::size_t records;  // of 78 bytes in the file
    int count;            // the last ufo shown
  };
  const Case cases[] = {{100, 100}, {101, 100}, {999, 100}, {1000, 1000}, {1001, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.records);
    Bytes ufos(c.records * 78, 0);
    for (std::size_t record = 0; record < c.records; ++record) Encode(ufos, record * 78, 2, 3);
    dir_.Write("ufo.hst", ufos);
    const testing::CommandRun last = Run({"show", "ufo", std::to_string(c.count)});
    EXPECT_EQ(last.status, 0) << last.err;
    const testing::CommandRun past = Run({"show", "ufo", std::to_string(c.count + 1)});
    EXPECT_EQ(past.status, 2) << past.err;
    EXPECT_EQ(testing::OutputLines(Out({"show", "ufo", "all", "--csv"})).size(),
              static_cast<std::size_t>(c.count) + 1);
  }
}

// mines.hst whose first three records hold a field, whose fourth and sixth are empty but for
// leftover bytes (owner and units 0), and whose fifth has units without an owner, which still
// holds it.
Bytes MinesWithGaps() {
  Bytes mines(500 * 12);
  for (std::size_t i = 0; i < mines.size(); ++i) mines[i] = static_cast<std::uint8_t>(0x35 + i * 3);
  for (const std::size_t record : {4, 6}) {
    Encode(mines, (record - 1) * 12 + 4, 2, 0);
    Encode(mines, (record - 1) * 12 + 6, 4, 0);
  }
  Encode(mines, 4 * 12 + 4, 2, 0);
  return mines;
}

class NewMinefieldTest : public testing::CommandTest {};

TEST_F(NewMinefieldTest, FillsTheFirstEmptyRecordByteForByteAndUndoTakesItBack) {
  const Bytes original = MinesWithGaps();
  dir_.Write("mines.hst", original);
  const testing::CommandRun made = Run(
      {"new", "minefield", "--owner", "7", "--x", "4000", "--y", "0", "--units", "22500", "--web"});
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.out, "4\n");
  EXPECT_EQ(made.err, "") << "a web of race 7 within the host's limits warns of nothing";
  Bytes expected = original;
  for (const auto& [at, width, value] :
       {std::tuple{0, 2, 4000}, {2, 2, 0}, {4, 2, 7}, {6, 4, 22'500}, {10, 2, 1}}) {
    Encode(expected, 3 * 12 + static_cast<std::size_t>(at), static_cast<std::size_t>(width), value);
  }
  EXPECT_EQ(dir_.Read("mines.hst"), expected);
  // The next takes the record after the fifth, which its units hold; a normal one of type 0.
  EXPECT_EQ(Out({"new", "minefield", "--owner", "3", "--x", "10", "--y", "20", "--units", "1"}),
            "6\n");
  EXPECT_EQ(Decoded(dir_.Read("mines.hst"), 5 * 12 + 10, 2), 0);
  ASSERT_EQ(Run({"undo"}).status, 0);
  ASSERT_EQ(Run({"undo"}).status, 0);
  EXPECT_EQ(dir_.Read("mines.hst"), original);
}

TEST_F(NewMinefieldTest, RefusesWhatNoHostHoldsAndWritesNothing) {
  struct Case {
    std::vector<std::string> options;
    int status;
    std::string told;
  };
  const Case cases[] = {
      {{"--owner", "0", "--x", "1", "--y", "1", "--units", "9"}, 2, "a race must be 1 to 11"},
      {{"--owner", "12", "--x", "1", "--y", "1", "--units", "9"}, 2, "a race must be 1 to 11"},
      {{"--owner", "3", "--x", "1", "--y", "1", "--units", "0"}, 3, "a new minefield needs units"},
      {{"--owner", "3", "--x", "1", "--y", "1", "--units", "-4"}, 3, "units -4: refused"},
      {{"--owner", "3", "--x", "1", "--y", "4001", "--units", "9"},
       2,
       "a minefield's y must be 0 to 4000"},
      {{"--owner", "3", "--x", "-1", "--y", "1", "--units", "9"},
       2,
       "a minefield's x must be 0 to 4000"},
      {{"--owner", "3", "--x", "1", "--y", "1"}, 2, "needs --owner, --x, --y and --units"},
      {{"--owner", "3", "--x", "1", "--y", "1", "--units", "9", "--hull", "1"},
       2,
       "takes no --hull"},
      {{"--owner", "3", "--x", "1", "--y", "1", "--units", "9", "owner", "0"},
       3,
       "a new minefield needs an owner"},
      {{"--owner", "3", "--x", "1", "--y", "1", "--units", "99", "--web", "--strict"},
       3,
       "only race 7 lays webs"},
  };
  const Bytes original = MinesWithGaps();
  dir_.Write("mines.hst", original);
  for (const Case& c : cases) {
    std::vector<std::string> words = {"new", "minefield"};
    words.insert(words.end(), c.options.begin(), c.options.end());
    const testing::CommandRun run = Run(words);
    SCOPED_TRACE(c.told);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.told), std::string::npos) << run.err;
    EXPECT_EQ(dir_.Read("mines.hst"), original);
  }
  EXPECT_EQ(
      Run({"new", "ship", "--owner", "1", "--hull", "1", "--x", "1", "--y", "1", "--web"}).status,
      2);
  // Every record holds a field: none is free.
  Bytes full = original;
  Encode(full, 3 * 12 + 4, 2, 1);
  Encode(full, 5 * 12 + 4, 2, 1);
  dir_.Write("mines.hst", full);
  const testing::CommandRun none =
      Run({"new", "minefield", "--owner", "3", "--x", "1", "--y", "1", "--units", "9"});
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.err.find("mines.hst has no free record"), std::string::npos) << none.err;
  EXPECT_EQ(dir_.Read("mines.hst"), full);
}

// The minefields past 500 of extmines.hst: a four-byte count, then records of mines.hst's 12
// bytes from minefield 501 on. Its own bytes differ from mines.hst's, so that a field read from
// the wrong file or a record off shows.
constexpr std::size_t kMoreMines = 30;
constexpr std::size_t kMoreCountBytes = 4;

Bytes MoreMines() {
  Bytes more(kMoreCountBytes + kMoreMines * 12);
  Encode(more, 0, 4, static_cast<std::int64_t>(kMoreMines));
  for (std::size_t i = kMoreCountBytes; i < more.size(); ++i) {
    more[i] = static_cast<std::uint8_t>(0x91 + i * 5);
  }
  for (std::size_t record = 0; record < kMoreMines; ++record) {
    const std::size_t at = kMoreCountBytes + record * 12;
    Encode(more, at + 4, 2, static_cast<std::int64_t>(1 + record % 11));
  }
  // 505 is empty but for its place and type.
  Encode(more, kMoreCountBytes + 4 * 12 + 4, 2, 0);
  Encode(more, kMoreCountBytes + 4 * 12 + 6, 4, 0);
  return more;
}

// Every one of mines.hst's 500 records holds a field.
Bytes FullMines() {
  Bytes mines(500 * 12, 0x22);
  for (std::size_t record = 0; record < 500; ++record) Encode(mines, record * 12 + 4, 2, 3);
  return mines;
}

class MoreMinefieldsTest : public testing::CommandTest {
 protected:
  void SetUp() override {
    dir_.Write("mines.hst", FullMines());
    dir_.Write("extmines.hst", MoreMines());
  }
};

TEST_F(MoreMinefieldsTest, EachPastFiveHundredReadsAsExtminesHoldsIt) {
  const Bytes more = MoreMines();
  for (const std::size_t number : {501u, 517u, 530u}) {
    SCOPED_TRACE(number);
    const std::size_t at = kMoreCountBytes + (number - 501) * 12;
    const JsonValue shown =
        testing::ParseJson(Out({"show", "minefield", std::to_string(number), "--json"}));
    EXPECT_EQ(shown["x"]["value"].Number(), Decoded(more, at, 2));
    EXPECT_EQ(shown["y"]["value"].Number(), Decoded(more, at + 2, 2));
    EXPECT_EQ(shown["owner"]["value"].Number(), Decoded(more, at + 4, 2));
    EXPECT_EQ(shown["units"]["value"].Number(), Decoded(more, at + 6, 4));
    EXPECT_EQ(shown["type"]["value"].Number(), Decoded(more, at + 10, 2));
  }
  EXPECT_EQ(Run({"show", "minefield", "531"}).status, 2) << "past the count of extmines.hst";
  // all: mines.hst's 500, then every one of extmines.hst's but the empty 505.
  EXPECT_EQ(testing::OutputLines(Out({"show", "minefield", "all", "--csv"})).size(),
            1 + 500 + kMoreMines - 1);
}

TEST_F(MoreMinefieldsTest, WithoutExtminesOrBehindAShortMinesHstThereAreNoneAfter500) {
  std::filesystem::remove(dir_.Path() / "extmines.hst");
  EXPECT_EQ(Run({"show", "minefield", "501"}).status, 2);
  EXPECT_EQ(Run({"set", "minefield", "501", "units", "5"}).status, 2);
  dir_.Write("extmines.hst", MoreMines());
  Bytes short_mines = FullMines();
  short_mines.resize(short_mines.size() - 1);
  dir_.Write("mines.hst", short_mines);
  EXPECT_EQ(Run({"show", "minefield", "501"}).status, 2);
  EXPECT_EQ(dir_.Read("extmines.hst"), MoreMines());
}

TEST_F(MoreMinefieldsTest, SetNewAndDeletePastFiveHundredWriteExtminesAloneAndUndoPutsItBack) {
  const Bytes more = MoreMines();
  const Bytes mines = FullMines();
  Bytes expected = more;
  const std::size_t at = kMoreCountBytes + 29 * 12;
  const testing::CommandRun set =
      Run({"set", "minefield", "530", "units", "2147483647", "x", "-32768"});
  ASSERT_EQ(set.status, 0) << set.err;
  EXPECT_NE(set.err.find("warning: minefield 530: x -32768 is outside 0 to 4000"),
            std::string::npos)
      << "held to check's rules as any minefield: " << set.err;
  Encode(expected, at + 6, 4, 2'147'483'647);
  Encode(expected, at, 2, -32'768);
  EXPECT_EQ(dir_.Read("extmines.hst"), expected);
  EXPECT_NE(Out({"log"}).find("extmines.hst 530 units "), std::string::npos);
  // mines.hst is full: the new field takes the empty 505.
  EXPECT_EQ(Out({"new", "minefield", "--owner", "2", "--x", "3", "--y", "4", "--units", "5"}),
            "505\n");
  const std::size_t made = kMoreCountBytes + 4 * 12;
  for (const auto& [offset, width, value] :
       {std::tuple{0, 2, 3}, {2, 2, 4}, {4, 2, 2}, {6, 4, 5}, {10, 2, 0}}) {
    Encode(expected, made + static_cast<std::size_t>(offset), static_cast<std::size_t>(width),
           value);
  }
  EXPECT_EQ(dir_.Read("extmines.hst"), expected);
  ASSERT_EQ(Run({"delete", "minefield", "502"}).status, 0);
  std::fill_n(expected.begin() + static_cast<std::ptrdiff_t>(kMoreCountBytes + 12), 12, 0);
  EXPECT_EQ(dir_.Read("extmines.hst"), expected);
  EXPECT_EQ(dir_.Read("mines.hst"), mines) << "mines.hst is left as it was";
  for (int change = 0; change < 3; ++change) ASSERT_EQ(Run({"undo"}).status, 0);
  EXPECT_EQ(dir_.Read("extmines.hst"), more);
  // With 505 laid too, no record of either file is free.
  Bytes full = more;
  Encode(full, made + 4, 2, 1);
  dir_.Write("extmines.hst", full);
  const testing::CommandRun none =
      Run({"new", "minefield", "--owner", "2", "--x", "3", "--y", "4", "--units", "5"});
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.err.find("mines.hst and extmines.hst have no free record: each of their 530"),
            std::string::npos)
      << none.err;
  EXPECT_EQ(dir_.Read("extmines.hst"), full);
}

TEST_F(MoreMinefieldsTest, HandoverGivesTheRacesFieldsPastFiveHundredToo) {
  const Bytes more = MoreMines();
  const testing::CommandRun run = Run({"handover", "3", "4"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Of extmines.hst's owners 1 to 11 in turn, 503, 514 and 525 are race 3's.
  Bytes expected = more;
  for (const std::size_t number : {503u, 514u, 525u}) {
    Encode(expected, kMoreCountBytes + (number - 501) * 12 + 4, 2, 4);
  }
  EXPECT_EQ(dir_.Read("extmines.hst"), expected);
  ASSERT_EQ(Run({"undo"}).status, 0);
  EXPECT_EQ(dir_.Read("extmines.hst"), more);
  EXPECT_EQ(dir_.Read("mines.hst"), FullMines());
}

// log names a minefield made or removed by its owner going from or to 0, as it names ships,
// in mines.hst and past 500 alike; any other owner's change is told as its fields alone.
TEST_F(MoreMinefieldsTest, LogNamesFieldsMadeAndRemovedByTheirOwner) {
  struct Case {
    std::vector<std::vector<std::string>> commands;
    std::string told;  // how the last change's line begins
  };
  const Case cases[] = {
      {{{"new", "minefield", "--owner", "2", "--x", "3", "--y", "4", "--units", "5"}},
       "new minefield 505: "},
      {{{"delete", "minefield", "4,501"}}, "deleted minefields 4, 501: "},
      {{{"set", "minefield", "7", "owner", "0"}}, "deleted minefield 7: "},
      {{{"delete", "minefield", "4,501"}, {"undo"}}, "new minefields 4, 501: "},
      {{{"set", "minefield", "9", "owner", "5"}}, "mines.hst 9 owner 3 -> 5\t"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.told);
    SetUp();
    std::filesystem::remove(dir_.Path() / "tarnwick.log");
    for (const std::vector<std::string>& command : c.commands) {
      const testing::CommandRun run = Run(command);
      ASSERT_EQ(run.status, 0) << testing::Typed(command) << ": " << run.err;
    }
    const std::vector<std::string> columns =
        testing::Split(testing::OutputLines(Out({"log", "-n", "1"})).at(0), '\t');
    ASSERT_GE(columns.size(), 4u);
    EXPECT_TRUE((columns[3] + "\t").starts_with(c.told)) << columns[3];
  }
}

// A restore journals extmines.hst's records field by field, numbered from 501, as a set does:
// only its count lies in no field.
TEST_F(MoreMinefieldsTest, ARestoreJournalsTheirFieldsByTheirNumbers) {
  ASSERT_EQ(Run({"snapshot", "kept"}).status, 0);
  ASSERT_EQ(Run({"set", "minefield", "530", "units", "77"}).status, 0);
  Bytes counted = dir_.Read("extmines.hst");
  Encode(counted, 0, 4, 29);
  dir_.Write("extmines.hst", counted);
  ASSERT_EQ(Run({"restore", "kept"}).status, 0);
  EXPECT_EQ(dir_.Read("extmines.hst"), MoreMines());
  const std::string log = Out({"log", "-n", "1"});
  EXPECT_NE(log.find("extmines.hst 530 units 77 -> "), std::string::npos) << log;
  EXPECT_NE(log.find("extmines.hst byte 0 "), std::string::npos) << log;
  EXPECT_EQ(log.find("extmines.hst byte 358"), std::string::npos)
      << "the units are a field: " << log;
}

TEST_F(MoreMinefieldsTest, CheckAndTheMapTakeThemAsTheOthers) {
  ASSERT_EQ(testing::RunCommand(TARNWICK_DEMO_MAKER, {"."}, dir_.Path()).status, 0);
  dir_.Write("extmines.hst", MoreMines());
  Bytes mines = dir_.Read("mines.hst");
  ASSERT_EQ(mines.size(), 500u * 12);
  // The demo game's own fields stay; its empty records are filled, all within the rules.
  for (std::size_t record = 0; record < 500; ++record) {
    if (Decoded(mines, record * 12 + 4, 2) != 0) continue;
    Encode(mines, record * 12, 2, 2000);
    Encode(mines, record * 12 + 2, 2, 2000);
    Encode(mines, record * 12 + 4, 2, 1);
    Encode(mines, record * 12 + 6, 4, 100);
    Encode(mines, record * 12 + 10, 2, 0);
  }
  dir_.Write("mines.hst", mines);
  const testing::CommandRun check = Run({"check", "--where", "owner=11"});
  // Of extmines.hst's owners 1 to 11 in turn, minefield 511 and 522 are race 11's.
  for (const std::string number : {"511", "522"}) {
    EXPECT_NE(check.out.find("minefield " + number + ": "), std::string::npos) << check.out;
  }
  const std::string map = Out({"map"});
  EXPECT_NE(map.find("id=\"minefield-530\""), std::string::npos);
  EXPECT_EQ(map.find("id=\"minefield-505\""), std::string::npos) << "505 is empty";
}

class DemoMinefieldsTest : public testing::CommandTest {};

// The demo game's extmines.hst holds fields past 500 behind its whole mines.hst: every one
// reads as the file holds it, and all lists those that hold something.
TEST_F(DemoMinefieldsTest, PastFiveHundredEachReadsAsExtminesHoldsIt) {
  ASSERT_EQ(testing::RunCommand(TARNWICK_DEMO_MAKER, {"."}, dir_.Path()).status, 0);
  ASSERT_EQ(dir_.Read("mines.hst").size(), 500u * 12);
  const Bytes more = dir_.Read("extmines.hst");
  ASSERT_GE(more.size(), kMoreCountBytes);
  const std::int64_t count = Decoded(more, 0, 4);
  ASSERT_EQ(more.size(), kMoreCountBytes + static_cast<std::size_t>(count) * 12);
  std::vector<std::string> held;
  for (std::int64_t number = 501; number < 501 + count; ++number) {
    SCOPED_TRACE(number);
    const std::size_t at = kMoreCountBytes + static_cast<std::size_t>(number - 501) * 12;
    const JsonValue shown =
        testing::ParseJson(Out({"show", "minefield", std::to_string(number), "--json"}));
    EXPECT_EQ(shown["x"]["value"].Number(), Decoded(more, at, 2));
    EXPECT_EQ(shown["y"]["value"].Number(), Decoded(more, at + 2, 2));
    EXPECT_EQ(shown["owner"]["value"].Number(), Decoded(more, at + 4, 2));
    EXPECT_EQ(shown["units"]["value"].Number(), Decoded(more, at + 6, 4));
    EXPECT_EQ(shown["type"]["value"].Number(), Decoded(more, at + 10, 2));
    if (Decoded(more, at + 4, 2) != 0 || Decoded(more, at + 6, 4) != 0) {
      held.push_back("minefield," + std::to_string(number) + ",");
    }
  }
  std::vector<std::string> listed;
  for (const std::string& line : testing::OutputLines(Out({"show", "minefield", "all", "--csv"}))) {
    const std::size_t comma = line.find(',', line.find(',') + 1);
    if (line.starts_with("minefield,") && std::stoi(line.substr(10)) > 500) {
      listed.push_back(line.substr(0, comma + 1));
    }
  }
  EXPECT_EQ(listed, held);
  EXPECT_GE(held.size(), 2u) << "a few fields past 500";
  EXPECT_LT(held.size(), static_cast<std::size_t>(count)) << "and an empty record among them";
}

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
