// Which fields of a change are written with one call: a run of one record's fields, or of
// records in turn, where the change read every byte between them; nothing else.
#include "journal/write_runs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

struct Line {
  int file;  // 0 or 1
  std::int32_t record;
  std::uint32_t position;
  std::size_t width;
  bool raw = false;
};

struct Read {
  int file;
  std::uint32_t start;
  std::size_t length;
};

struct Expected {
  int file;
  std::uint32_t start;
  std::uint32_t end;
  std::vector<std::size_t> lines;
};

struct RunsCase {
  std::string name;
  std::vector<Line> lines;
  std::vector<Read> read;
  std::vector<Expected> runs;
};

// Stand-ins: a run tells files apart by their address alone.
ByteFile game_files[2];

ChangeFields FieldsOf(const RunsCase& c) {
  ChangeFields fields;
  for (const Line& line : c.lines) {
    JournalField field;
    field.record = line.record;
    field.position = line.position;
    field.old_bytes.assign(line.width, 0x00);
    field.new_bytes.assign(line.width, 0xff);
    field.raw = line.raw;
    fields.lines.push_back(field);
    fields.files.push_back(&game_files[line.file]);
  }
  for (const Read& read : c.read) {
    std::vector<std::uint8_t> bytes(read.length);
    for (std::size_t i = 0; i < read.length; ++i) bytes[i] = static_cast<std::uint8_t>(i + 1);
    fields.read.push_back({&game_files[read.file], read.start, bytes});
  }
  return fields;
}

TEST(WriteRuns, JoinOnlyFieldsOfOneRecordOrRecordsInTurnWithTheBytesBetweenRead) {
  const std::vector<RunsCase> cases = {
      {"RecordsInTurn",
       {{0, 1, 12, 2}, {0, 2, 22, 2}, {0, 3, 32, 2}},
       {{0, 10, 30}},
       {{0, 12, 34, {0, 1, 2}}}},
      {"ARecordLeftOutBetween",
       {{0, 1, 12, 2}, {0, 3, 32, 2}},
       {{0, 10, 30}},
       {{0, 12, 14, {0}}, {0, 32, 34, {1}}}},
      {"TwoFieldsOfOneRecord",
       {{0, 1, 12, 2}, {0, 1, 16, 1}},
       {{0, 10, 10}},
       {{0, 12, 17, {0, 1}}}},
      {"TheBytesBetweenNotRead",
       {{0, 1, 12, 2}, {0, 2, 22, 2}},
       {{0, 10, 5}, {0, 20, 5}},
       {{0, 12, 14, {0}}, {0, 22, 24, {1}}}},
      {"TwoFiles",
       {{0, 1, 12, 2}, {1, 2, 22, 2}},
       {{0, 10, 30}, {1, 10, 30}},
       {{0, 12, 14, {0}}, {1, 22, 24, {1}}}},
      {"PlannedOutOfOrder", {{0, 2, 22, 2}, {0, 1, 12, 2}}, {{0, 10, 30}}, {{0, 12, 24, {1, 0}}}},
      {"RawBytesTouching", {{0, 0, 0, 32, true}, {0, 0, 32, 8, true}}, {}, {{0, 0, 40, {0, 1}}}},
      {"RawBytesApart",
       {{0, 0, 0, 4, true}, {0, 0, 8, 4, true}},
       {{0, 0, 12}},
       {{0, 0, 4, {0}}, {0, 8, 12, {1}}}},
  };
  for (const RunsCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ChangeFields fields = FieldsOf(c);
    const std::vector<WriteRun> runs = WriteRuns(fields);
    ASSERT_EQ(runs.size(), c.runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].file, &game_files[c.runs[i].file]) << "run " << i;
      EXPECT_EQ(runs[i].start, c.runs[i].start) << "run " << i;
      EXPECT_EQ(runs[i].end, c.runs[i].end) << "run " << i;
      EXPECT_EQ(runs[i].lines, c.runs[i].lines) << "run " << i;
    }
  }
}

// The bytes between the fields of a run are the ones read, the same for both sides.
TEST(WriteRuns, BytesBetweenTheFieldsAreAsRead) {
  const RunsCase c = {"", {{0, 1, 12, 2}, {0, 2, 16, 1}}, {{0, 10, 10}}, {}};
  const ChangeFields fields = FieldsOf(c);
  const std::vector<WriteRun> runs = WriteRuns(fields);
  ASSERT_EQ(runs.size(), 1u);
  // Read from byte 10 on as 1, 2, 3...: bytes 14 and 15 are 5 and 6.
  EXPECT_EQ(RunBytes(fields, runs[0], Side::kNew),
            (std::vector<std::uint8_t>{0xff, 0xff, 5, 6, 0xff}));
  EXPECT_EQ(RunBytes(fields, runs[0], Side::kOld),
            (std::vector<std::uint8_t>{0x00, 0x00, 5, 6, 0x00}));
}

}  // namespace
}  // namespace tarnwick
