#include "files/byte_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "files/run_time_error.h"
#include "game_dir.h"
#include "host_records.h"
#include "run_time_failure.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::FailureOf;
using testing::GameDir;
using testing::PatternedBytes;

TEST(ByteFileOpen, FailsForAMissingFileOrADirectoryOfThatName) {
  for (const bool make_directory : {false, true}) {
    SCOPED_TRACE(make_directory ? "directory" : "missing");
    GameDir dir;
    if (make_directory) fs::create_directory("pdata.hst");
    ByteFile file;
    file.Bind("pdata.hst");
    EXPECT_FALSE(file.Open());
    EXPECT_FALSE(file.IsOpen());
  }
}

TEST(ByteFileOpen, FailsForAReadOnlyFile) {
  GameDir dir;
  dir.Write("pdata.hst", PatternedBytes(10));
  fs::permissions("pdata.hst", fs::perms::owner_read | fs::perms::group_read);
  ByteFile file;
  file.Bind("pdata.hst");
  EXPECT_FALSE(file.Open());
}

TEST(ByteFileOpen, FindsTheFileIgnoringCaseAnewAtEachOpen) {
  GameDir dir;
  dir.Write("HULLSPEC.DAT", {1, 2, 3});
  ByteFile file;
  file.Bind("hullspec.dat");
  ASSERT_TRUE(file.Open());
  EXPECT_EQ(file.ReadByte(), 1);
  file.Close();

  fs::rename("HULLSPEC.DAT", "HullSpec.Dat");
  ASSERT_TRUE(file.Open());
  EXPECT_EQ(file.ReadByte(), 1);
  // Opening an open handle starts again from the first byte.
  ASSERT_TRUE(file.Open());
  EXPECT_EQ(file.ReadByte(), 1);
  EXPECT_EQ(file.ReadByte(), 2);
  EXPECT_EQ(file.ReadByte(), 3);
  EXPECT_EQ(FailureOf([&] { file.ReadByte(); }).Report(),
            "Runtime error 100 at read hullspec.dat byte 3.");
}

// The name as spelt is opened first; a directory of that name must still give way.
TEST(ByteFileOpen, ForReadingADirectoryOfTheNameAsSpeltGivesWayToAFileOfAnotherCase) {
  GameDir dir;
  fs::create_directory("hullspec.dat");
  dir.Write("HULLSPEC.DAT", {7, 8});
  ByteFile file;
  file.Bind("hullspec.dat");
  for (int open = 0; open < 2; ++open) {
    ASSERT_TRUE(file.OpenForReading());
    EXPECT_EQ(file.FoundName(), "HULLSPEC.DAT");
    EXPECT_EQ(file.ReadByte(), 7);
    file.Close();
  }
}

TEST(ByteFileRead, GivesEveryByteThenFailsAtExactlyTheFirstPastTheEnd) {
  for (const std::size_t size : {0, 1, 511, 512, 513, 1300}) {
    SCOPED_TRACE("size " + std::to_string(size));
    GameDir dir;
    const Bytes bytes = PatternedBytes(size);
    dir.Write("pdata.hst", bytes);
    ByteFile file;
    file.Bind("pdata.hst");
    ASSERT_TRUE(file.Open());
    for (std::size_t i = 0; i < size; ++i) ASSERT_EQ(file.ReadByte(), bytes[i]) << "byte " << i;
    const RunTimeError error = FailureOf([&] { file.ReadByte(); });
    EXPECT_EQ(error.Number(), kReadPastEnd);
    EXPECT_EQ(error.Report(),
              "Runtime error 100 at read pdata.hst byte " + std::to_string(size) + ".");
  }
}

TEST(ByteFileRead, AfterASeekPastTheEndFails) {
  GameDir dir;
  dir.Write("ship.hst", PatternedBytes(100));
  ByteFile file;
  file.Bind("ship.hst");
  ASSERT_TRUE(file.Open());
  for (const std::uint32_t position : {100u, 5000u, 4294967295u}) {
    file.Seek(99);
    EXPECT_EQ(file.ReadByte(), PatternedBytes(100)[99]);
    file.Seek(position);
    const RunTimeError error = FailureOf([&] { file.ReadByte(); });
    EXPECT_EQ(error.Number(), kReadPastEnd);
    EXPECT_EQ(error.Report(),
              "Runtime error 100 at read ship.hst byte " + std::to_string(position) + ".");
  }
}

TEST(ByteFileWrite, PastTheEndLengthensTheFileLeavingZeroBytesInTheGap) {
  GameDir dir;
  dir.Write("truehull.dat", PatternedBytes(10));
  ByteFile file;
  file.Bind("truehull.dat");
  ASSERT_TRUE(file.Open());
  file.Seek(10);
  file.WriteByte(0xAB);
  file.Seek(20);
  file.WriteByte(0xCD);
  file.Sync();
  EXPECT_EQ(file.Size(), 21u);
  EXPECT_EQ(FailureOf([&] { file.ReadByte(); }).Report(),
            "Runtime error 100 at read truehull.dat byte 21.");
  file.Close();

  Bytes expected = PatternedBytes(10);
  expected.push_back(0xAB);
  expected.resize(20, 0);
  expected.push_back(0xCD);
  EXPECT_EQ(dir.Read("truehull.dat"), expected);
}

struct Step {
  enum Kind { kSeek, kRead, kWrite } kind;
  std::uint32_t value;  // the position, the number of bytes read, or the byte written
};

// Reads served ahead must agree with the file byte for byte, whatever was written meanwhile.
TEST(ByteFileReadAndWrite, InterleavedGiveWhatOneByteAtATimeWould) {
  const std::vector<Step> steps = {
      {Step::kRead, 3},                        // reads ahead from byte 0
      {Step::kWrite, 0x11},                    // byte 3, behind the bytes read ahead
      {Step::kRead, 520},                      // on across the end of a read-ahead
      {Step::kSeek, 3},     {Step::kRead, 1},  // the byte just written
      {Step::kSeek, 1},     {Step::kRead, 2},   {Step::kSeek, 6},
      {Step::kWrite, 0x22}, {Step::kSeek, 5},   {Step::kRead, 2},
      {Step::kSeek, 8},     {Step::kRead, 520},  // from inside a read-ahead across its end
      {Step::kSeek, 598},   {Step::kRead, 2},   {Step::kWrite, 0x33},
      {Step::kWrite, 0x44},  // lengthens the file to 602 bytes
      {Step::kSeek, 511},   {Step::kRead, 2},   {Step::kWrite, 0x55},
      {Step::kSeek, 600},   {Step::kRead, 2},
  };
  GameDir dir;
  Bytes model = PatternedBytes(600);
  dir.Write("bdata.hst", model);
  ByteFile file;
  file.Bind("bdata.hst");
  ASSERT_TRUE(file.Open());

  std::uint32_t position = 0;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    switch (step.kind) {
      case Step::kSeek:
        file.Seek(step.value);
        position = step.value;
        break;
      case Step::kRead:
        for (std::uint32_t n = 0; n < step.value; ++n, ++position) {
          ASSERT_LT(position, model.size());
          ASSERT_EQ(file.ReadByte(), model[position]) << "step " << i << ", byte " << position;
        }
        break;
      case Step::kWrite:
        file.WriteByte(static_cast<std::uint8_t>(step.value));
        if (position >= model.size()) model.resize(position + 1, 0);
        model[position] = static_cast<std::uint8_t>(step.value);
        ++position;
        break;
    }
  }
  file.Close();
  EXPECT_EQ(dir.Read("bdata.hst"), model);
}

TEST(ByteFileOpen, KnowsTheNameAsFoundOnDisk) {
  GameDir dir;
  dir.Write("PData.HST", PatternedBytes(4));
  ByteFile file;
  file.Bind("pdata.hst");
  ASSERT_TRUE(file.Open());
  EXPECT_EQ(file.FoundName(), "PData.HST");
}

TEST(ByteFilePositioned, ReadAndWriteARangeWithoutMovingTheBytewisePosition) {
  GameDir dir;
  Bytes model = PatternedBytes(600);
  dir.Write("bdata.hst", model);
  ByteFile file;
  file.Bind("bdata.hst");
  ASSERT_TRUE(file.Open());
  file.Seek(10);
  EXPECT_EQ(file.ReadByte(), model[10]);  // reads ahead past byte 300
  EXPECT_EQ(file.ReadAt(298, 4), Bytes(model.begin() + 298, model.begin() + 302));

  const Bytes field = {0xDE, 0xAD, 0xBE, 0xEF};
  file.WriteAt(300, field);
  std::copy(field.begin(), field.end(), model.begin() + 300);
  EXPECT_EQ(file.ReadAt(298, 4), Bytes(model.begin() + 298, model.begin() + 302));
  // The bytewise reader goes on at byte 11 and sees the bytes just written, not those it had
  // read ahead.
  for (std::size_t i = 11; i < 310; ++i) ASSERT_EQ(file.ReadByte(), model[i]) << "byte " << i;
  EXPECT_TRUE(file.HasUnsyncedWrites());
  file.Sync();
  file.Close();
  EXPECT_EQ(dir.Read("bdata.hst"), model);
}

TEST(ByteFilePositioned, ReadPastTheEndFailsWith100AtTheFirstMissingByte) {
  GameDir dir;
  dir.Write("ship.hst", PatternedBytes(100));
  ByteFile file;
  file.Bind("ship.hst");
  ASSERT_TRUE(file.Open());
  EXPECT_EQ(file.ReadAt(96, 4).size(), 4u);
  for (const auto& [position, report] : std::vector<std::pair<std::uint32_t, std::string>>{
           {98, "Runtime error 100 at read ship.hst byte 100."},
           {100, "Runtime error 100 at read ship.hst byte 100."},
           {5000, "Runtime error 100 at read ship.hst byte 5000."}}) {
    EXPECT_EQ(FailureOf([&] { file.ReadAt(position, 4); }).Report(), report);
  }
}

TEST(ByteFilePositioned, WriteOnAFullDeviceFailsWith101AtTheFieldsFirstByte) {
  GameDir dir;
  fs::create_symlink("/dev/full", "full.dat");
  ByteFile file;
  file.Bind("full.dat");
  if (!file.Open()) GTEST_SKIP() << "/dev/full cannot be opened for reading and writing here";
  const Bytes field = {1, 2};
  EXPECT_EQ(FailureOf([&] { file.WriteAt(7, field); }).Report(),
            "Runtime error 101 at write full.dat byte 7.");
}

TEST(ByteFileNotOpen, EveryOperationFailsWith103) {
  const std::vector<std::pair<std::string, std::function<void(ByteFile&)>>> operations = {
      {"seek pdata.hst byte 42", [](ByteFile& file) { file.Seek(42); }},
      {"read pdata.hst byte 8", [](ByteFile& file) { file.ReadByte(); }},
      {"write pdata.hst byte 8", [](ByteFile& file) { file.WriteByte(1); }},
      {"sync pdata.hst byte 8", [](ByteFile& file) { file.Sync(); }},
      {"size pdata.hst byte 8", [](ByteFile& file) { file.Size(); }},
      {"close pdata.hst byte 8", [](ByteFile& file) { file.Close(); }},
      {"read pdata.hst byte 3", [](ByteFile& file) { file.ReadAt(3, 2); }},
      {"write pdata.hst byte 3",
       [](ByteFile& file) {
         file.WriteAt(3, Bytes{1, 2});
       }},
  };
  GameDir dir;
  dir.Write("pdata.hst", PatternedBytes(20));
  for (const auto& [place, operation] : operations) {
    SCOPED_TRACE(place);
    ByteFile never_opened;
    never_opened.Bind("pdata.hst");
    const RunTimeError before = FailureOf([&] { operation(never_opened); });
    EXPECT_EQ(before.Number(), kFileNotOpen);

    ByteFile closed;
    closed.Bind("pdata.hst");
    ASSERT_TRUE(closed.Open());
    closed.Seek(7);
    closed.ReadByte();
    closed.Close();
    EXPECT_EQ(FailureOf([&] { operation(closed); }).Report(),
              "Runtime error 103 at " + place + ".");
  }
}

// A write refused for lack of space is reported as a short write, not as the system's number.
TEST(ByteFileWrite, OnAFullDeviceFailsWith101) {
  GameDir dir;
  fs::create_symlink("/dev/full", "full.dat");
  ByteFile file;
  file.Bind("full.dat");
  if (!file.Open()) GTEST_SKIP() << "/dev/full cannot be opened for reading and writing here";
  file.Seek(3);
  const RunTimeError error = FailureOf([&] { file.WriteByte(9); });
  EXPECT_EQ(error.Number(), kShortWrite);
  EXPECT_EQ(error.Report(), "Runtime error 101 at write full.dat byte 3.");
}

TEST(ByteFileRead, AnInputOutputErrorCarriesTheSystemsNumber) {
  GameDir dir;
  // The process's own memory at address 0 is never mapped, so reading it gives EIO.
  fs::create_symlink("/proc/self/mem", "mem.dat");
  ByteFile file;
  file.Bind("mem.dat");
  if (!file.Open()) GTEST_SKIP() << "/proc/self/mem cannot be opened for reading and writing here";
  const RunTimeError error = FailureOf([&] { file.ReadByte(); });
  EXPECT_EQ(error.Number(), EIO);
  EXPECT_EQ(error.Report(), "Runtime error 005 at read mem.dat byte 0.");
}

}  // namespace
}  // namespace tarnwick
