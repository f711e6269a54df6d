// A record's place in its file is its description's: records behind a header of any length,
// and records laid out in blocks, each block one part of every record, are read, counted,
// rehearsed and changed by the same code as the host files' records.
#include "records/record_place.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "change/change_plan.h"
#include "files/byte_file.h"
#include "game/kind_records.h"
#include "game_dir.h"
#include "host_records.h"
#include "records/field_keys.h"
#include "records/planet_record.h"
#include "records/ship_place_record.h"
#include "records/ship_record.h"

namespace tarnwick {
namespace {

using testing::Bytes;

// As race.nm: 11 long names of 30 bytes, then 11 short names of 20, then 11 adjectives of 12.
constexpr RecordField kNameFields[] = {
    KeyRow("Long Name", Shown::kText, KeyText(0, 30)),
    KeyRow("Short Name", Shown::kText, KeyText(30, 20)),
    KeyRow("Adjective", Shown::kText, KeyText(50, 12)),
};
constexpr RecordBlock kNameBlocks[] = {{0, 30, 0}, {30, 20, 330}, {50, 12, 550}};
const RecordLayout kNames = {.kind = "racename",
                             .file_name = "race.nm",
                             .prefix = 0,
                             .record_size = 62,
                             .record_count = 11,
                             .bytes_read = 62,
                             .fields = {},
                             .code_prompt = {},
                             .choose_field = nullptr,
                             .key_fields = kNameFields,
                             .blocks = kNameBlocks};

// Records of 12 bytes behind a header of 1000, as many as the file's length holds, up to 50.
constexpr RecordField kStormFields[] = {
    KeyRow("Voltage", Shown::kWord, KeyNumber(6, 2, 0, 32767)),
};
const RecordLayout kStorms = {.kind = "storm",
                              .file_name = "grey.hst",
                              .prefix = 1000,
                              .record_size = 12,
                              .record_count = 50,
                              .bytes_read = 12,
                              .fields = {},
                              .code_prompt = {},
                              .choose_field = nullptr,
                              .key_fields = kStormFields};

// Record n's bytes as the layout's description puts them, gathered by hand.
Bytes NameRecord(const Bytes& file, int record) {
  Bytes bytes;
  for (const auto& [start, length] : {std::pair{0, 30}, {330, 20}, {550, 12}}) {
    const auto at = static_cast<std::ptrdiff_t>(start + (record - 1) * length);
    bytes.insert(bytes.end(), file.begin() + at, file.begin() + at + length);
  }
  return bytes;
}

TEST(RecordPlace, RecordsInBlocksAndBehindAHeaderAreReadWhereTheyLie) {
  const testing::GameDir dir;
  const Bytes names = testing::PatternedBytes(682);
  const Bytes storms =
      testing::PatternedBytes(1000 + 3 * 12 + 5);  // three whole storms, a fourth cut short
  dir.Write("race.nm", names);
  dir.Write("grey.hst", storms);

  EXPECT_EQ(BytePosition(kNames, 1, 0), 0u);
  EXPECT_EQ(BytePosition(kNames, 4, 35), 330u + 3 * 20 + 5);
  EXPECT_EQ(BytePosition(kNames, 11, 61), 550u + 10 * 12 + 11);
  EXPECT_EQ(BytePosition(kStorms, 2, 6), 1000u + 12 + 6);
  EXPECT_EQ(FileReach(kNames), 682u);
  // A kind no screen shows names its rows by key alone.
  EXPECT_EQ(ChooseCommandField(kNames, "short_name"), &kNameFields[1]);
  EXPECT_EQ(ChooseCommandField(kNames, "SN"), nullptr);
  EXPECT_EQ(FileReach(kStorms), 1600u);

  ByteFile file;
  file.Bind("race.nm");
  ASSERT_TRUE(file.OpenForReading());
  const KindRecords read = KindRecords::Read(file, kNames);
  EXPECT_EQ(read.Held(), 11);
  EXPECT_EQ(read.Whole(), 11);
  for (int record = 1; record <= 11; ++record) {
    SCOPED_TRACE(record);
    const std::span<const std::uint8_t> bytes = read.Record(record);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), NameRecord(names, record));
    EXPECT_EQ(ReadRecord(file, kNames, record), NameRecord(names, record));
  }
  // A short race.nm holds the names whose every block it holds.
  EXPECT_EQ(WholeRecords(kNames, 600, kNames.record_count),
            4);                                                 // adjectives 1 to 4 end at byte 598
  EXPECT_EQ(HeldRecords(kNames, 300, kNames.record_count), 0);  // no short name at all

  ByteFile grey;
  grey.Bind("grey.hst");
  ASSERT_TRUE(grey.OpenForReading());
  const KindRecords read_storms = KindRecords::Read(grey, kStorms);
  EXPECT_EQ(read_storms.Whole(), 3) << "counted from the file's length";
  const std::span<const std::uint8_t> storm = read_storms.Record(2);
  EXPECT_EQ(Bytes(storm.begin(), storm.end()), Bytes(storms.begin() + 1012, storms.begin() + 1024));
}

TEST(RecordPlace, AChangeWritesAndJournalsEachFieldWhereItsBlockHoldsIt) {
  const testing::GameDir dir;
  const Bytes names = testing::PatternedBytes(682);
  dir.Write("race.nm", names);
  ByteFile file;
  file.Bind("race.nm");
  ASSERT_TRUE(file.Open());
  const std::string adjective = "Lizard      ";
  const std::string short_name = "The Lizards         ";
  const std::vector<Edit> edits = {
      {&file, &kNames, 4, &kNameFields[2], "adjective", "Adjective",
       FieldValue{Bytes(adjective.begin(), adjective.end())}},
      {&file, &kNames, 2, &kNameFields[1], "short_name", "Short Name",
       FieldValue{Bytes(short_name.begin(), short_name.end())}},
  };
  const ChangeResult rehearsed = MakeChange(edits, {}, Run::kRehearsal);
  ASSERT_EQ(rehearsed.rehearsed.size(), 2u);
  EXPECT_EQ(rehearsed.rehearsed[0].position, 550u + 3 * 12);
  EXPECT_EQ(rehearsed.rehearsed[1].position, 330u + 20);
  const Bytes old_adjective(names.begin() + 586, names.begin() + 598);
  EXPECT_EQ(rehearsed.rehearsed[0].old_bytes, old_adjective);
  EXPECT_EQ(dir.Read("race.nm"), names) << "a rehearsal writes nothing";

  EXPECT_EQ(MakeChange(edits).fields_written, 2u);
  Bytes expected = names;
  std::copy(adjective.begin(), adjective.end(), expected.begin() + 586);
  std::copy(short_name.begin(), short_name.end(), expected.begin() + 350);
  EXPECT_EQ(dir.Read("race.nm"), expected);
}

// A ship.hst holds 500 ships or, in a bigger game, 999: its leading word says which, or where
// it says neither, its length; shipxy.hst, with no header, by its length alone. Other kinds hold
// what their descriptions say, whatever their first bytes.
TEST(RecordPlace, TheFileCountsItsShipsAsItsLeadingWordAndLengthSay) {
  const std::uint32_t ships_500 = 2 + 500 * 107;
  const std::uint32_t ships_999 = 2 + 999 * 107;
  struct Case {
    const RecordLayout* layout;
    Bytes first_bytes;
    std::uint32_t size;
    std::int32_t count;
    std::int16_t held;
  };
  const std::vector<Case> cases = {
      {&kShipLayout, {0xf4, 0x01}, ships_500, 500, 500},
      {&kShipLayout, {0xf4, 0x01}, ships_500 + 50, 500, 500},  // bytes past 500 are no ship's
      {&kShipLayout, {0xe7, 0x03}, ships_999, 999, 999},
      {&kShipLayout, {0xe7, 0x03}, ships_500, 999, 500},  // a bigger game's file cut short
      {&kShipLayout, {0xf4, 0x01}, ships_999, 500, 500},  // the word says 500: bytes past are none
      {&kShipLayout, {0x00, 0x00}, ships_999, 999, 999},  // a word of neither: the length says
      {&kShipLayout, {0x00, 0x00}, ships_999 - 1, 500, 500},
      {&kShipLayout, {}, 0, 500, 0},
      {&kShipPlaceLayout, {0xe7, 0x03}, 4000, 500, 500},
      {&kShipPlaceLayout, {0x00, 0x00}, 7992, 999, 999},
      {&kShipPlaceLayout, {0x00, 0x00}, 7991, 500, 500},
      {&kPlanetLayout, {0xe7, 0x03}, 2 + 999 * 85, 500, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.layout->file_name) + " of " + std::to_string(c.size));
    EXPECT_EQ(FileCount(*c.layout, c.first_bytes, c.size), c.count);
    EXPECT_EQ(HeldRecords(*c.layout, c.size, c.count), c.held);
  }
}

}  // namespace
}  // namespace tarnwick
