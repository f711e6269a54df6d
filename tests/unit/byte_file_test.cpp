/*
 * Tests ByteFile against real files in a fresh GameDir: how it finds and opens a name, reads byte
 * by byte, reads and writes ranges, and reports failures. A test binds a name, opens the file and
 * then compares bytes, or compares the error's report, which gives number, operation, bound name
 * and byte. The helpers in the middle put something other than a regular file under the name and
 * keep an open that waits on a FIFO from hanging the run. Numbers below 100 in the reports are the
 * system's errno values.
 */
#include "files/byte_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "descriptor_limit.h"
#include "files/run_time_error.h"
#include "game_dir.h"
#include "host_records.h"
#include "room_left.h"
#include "run_time_failure.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::FailureOf;
using testing::GameDir;
using testing::PatternedBytes;
using testing::RoomLeft;

// For reading alone as for reading and writing: a directory is no file to read.
TEST(ByteFileOpen, FailsForAMissingFileOrADirectoryOfThatName) {
  // Open and OpenForReading answer false in both cases; only OpenForReadingWithTest tells them
  // apart, by number: 2 is ENOENT and 21 is EISDIR.
  for (const bool make_directory : {false, true}) {
    SCOPED_TRACE(make_directory ? "directory" : "missing");
    GameDir dir;
    if (make_directory) fs::create_directory("pdata.hst");
    ByteFile file;
    file.Bind("pdata.hst");
    EXPECT_FALSE(file.Open());
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.OpenForReading());
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(FailureOf([&] { file.OpenForReadingWithTest(); }).Report(),
              make_directory ? "Runtime error 021 at open pdata.hst byte 0."
                             : "Runtime error 002 at open pdata.hst byte 0.");
  }
}

// Opens the other end of a FIFO after a while, so that an open waiting for one ends, and
// the test with it.
class FifoWatchdog {
 public:
  // The thread sleeps until the destructor sets done_, or for three seconds at most. A test that
  // does not hang thus ends at once, and one that does is let go after the three seconds.
  explicit FifoWatchdog(std::string path)
      : thread_([this, path = std::move(path)] {
          std::unique_lock lock(mutex_);
          if (ended_.wait_for(lock, std::chrono::seconds(3), [this] { return done_; })) return;
          // On Linux, opening a FIFO for both reading and writing does not wait, and it supplies
          // the other end to a reader or a writer alike. Where the name is a socket the open just
          // fails, and fd stays negative.
          const int fd = open(path.c_str(), O_RDWR | O_NONBLOCK);
          // The descriptor is held until the test is over, so that later opens of the same FIFO
          // find another end too.
          ended_.wait(lock, [this] { return done_; });
          if (fd >= 0) close(fd);
        }) {}
  ~FifoWatchdog() {
    {
      // done_ changes under the mutex, so the change cannot fall between the thread's check of it
      // and its going to sleep, which would lose the wake-up.
      const std::lock_guard lock(mutex_);
      done_ = true;
    }
    ended_.notify_all();
    // The thread uses the members of this object, so it must have ended before they are destroyed.
    thread_.join();
  }
  FifoWatchdog(const FifoWatchdog&) = delete;
  FifoWatchdog& operator=(const FifoWatchdog&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  // Declared last, because members are constructed in this order: the thread starts at once and
  // needs the mutex, the condition and the flag ready.
  std::thread thread_;
};

// One thing to find where a regular file belongs: what it is for the trace, the name it gets, and
// the function that creates it under that name.
struct StandIn {
  const char* what;
  const char* name;  // put in the place of pdata.hst under this name
  std::function<void(const char*)> make;
};

void MakeFifo(const char* name) {
  ASSERT_EQ(mkfifo(name, 0644), 0);
}

// Binding creates the socket's entry in the file system, and closing the descriptor does not
// remove it, so the name is still there for the test to open.
void MakeSocket(const char* name) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // snprintf cuts a name too long for sun_path and still ends it with a zero byte.
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", name);
  EXPECT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  close(fd);
}

// Keeps only the pointer to target, which must outlive the returned function; string literals do.
std::function<void(const char*)> LinkTo(const char* target) {
  return [target](const char* name) { fs::create_symlink(target, name); };
}

// As a directory does, anything but a regular file counts as missing, and no open of it waits.
TEST(ByteFileOpen, ANameThatLeadsToNoRegularFileCountsAsMissingWithoutWaiting) {
  const std::vector<StandIn> stand_ins = {
      {"a FIFO", "pdata.hst", MakeFifo},
      {"a FIFO of another case", "PDATA.HST", MakeFifo},
      {"a link to a FIFO", "pdata.hst",
       [](const char* name) {
         // The link's target is relative, so it is looked up in the directory that holds the link,
         // where the FIFO has just been made.
         MakeFifo("elsewhere");
         fs::create_symlink("elsewhere", name);
       }},
      {"a link to /dev/zero", "pdata.hst", LinkTo("/dev/zero")},
      {"a link to /dev/null", "pdata.hst", LinkTo("/dev/null")},
      {"a socket", "pdata.hst", MakeSocket},
  };
  for (const StandIn& stand_in : stand_ins) {
    SCOPED_TRACE(stand_in.what);
    GameDir dir;
    // An ASSERT inside a helper ends only that helper; this wrapper ends the test as well.
    ASSERT_NO_FATAL_FAILURE(stand_in.make(stand_in.name));
    // Started before the first open. Being declared before the file, it is also destroyed after
    // it, and so covers the handle's whole life.
    const FifoWatchdog watchdog(stand_in.name);
    ByteFile file;
    file.Bind("pdata.hst");
    EXPECT_FALSE(file.Open());
    // errno is read straight after the open, before another call can change it. ENXIO is 6, the
    // number in the report below.
    EXPECT_EQ(errno, ENXIO);
    EXPECT_FALSE(file.OpenForReading());
    EXPECT_EQ(errno, ENXIO);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(FailureOf([&] { file.OpenForReadingWithTest(); }).Report(),
              "Runtime error 006 at open pdata.hst byte 0.");
  }
}

// Only a file that is not there, or that the user may not open so, is missing: any other
// failure to open is the run-time error with the system's number, whatever the case of the
// name on disk.
TEST(ByteFileOpen, AnyOtherFailureToOpenIsARunTimeErrorWithItsNumber) {
  if (testing::kSanitized) GTEST_SKIP() << testing::kSanitizedWhyNot;
  for (const char* on_disk : {"pdata.hst", "PDATA.HST"}) {
    SCOPED_TRACE(on_disk);
    GameDir dir;
    dir.Write(on_disk, PatternedBytes(10));
    ByteFile file;
    file.Bind("pdata.hst");
    // Set only after the directory and its file are made, since those steps need descriptors
    // themselves. It is destroyed before dir, as locals go in reverse order. Error 24, EMFILE,
    // means that the process may open no more files.
    const testing::DescriptorLimit none_left(0);
    const std::vector<std::pair<const char*, std::function<void()>>> opens = {
        {"Open", [&] { file.Open(); }},
        {"OpenForReading", [&] { file.OpenForReading(); }},
        {"OpenForReadingWithTest", [&] { file.OpenForReadingWithTest(); }},
    };
    for (const auto& [name, open_file] : opens) {
      SCOPED_TRACE(name);
      EXPECT_EQ(FailureOf(open_file).Report(), "Runtime error 024 at open pdata.hst byte 0.");
    }
  }
}

TEST(ByteFileOpen, FailsForAReadOnlyFile) {
  GameDir dir;
  dir.Write("pdata.hst", PatternedBytes(10));
  // Open asks for writing as well as reading, so read permission alone makes it return false
  // instead of raising an error.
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

  // The handle keeps its bound name while the name on disk changes, so the second open must search
  // the directory again.
  fs::rename("HULLSPEC.DAT", "HullSpec.Dat");
  ASSERT_TRUE(file.Open());
  EXPECT_EQ(file.ReadByte(), 1);
  // Opening an open handle starts again from the first byte.
  ASSERT_TRUE(file.Open());
  EXPECT_EQ(file.ReadByte(), 1);
  EXPECT_EQ(file.ReadByte(), 2);
  EXPECT_EQ(file.ReadByte(), 3);
  // The three bytes are numbered 0 to 2, so the fourth read fails at byte 3, and the report uses
  // the name as bound, not as found on disk.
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
  // The second pass opens the same handle after a close and must pass over the directory again.
  for (int open = 0; open < 2; ++open) {
    ASSERT_TRUE(file.OpenForReading());
    EXPECT_EQ(file.FoundName(), "HULLSPEC.DAT");
    EXPECT_EQ(file.ReadByte(), 7);
    file.Close();
  }
}

TEST(ByteFileRead, GivesEveryByteThenFailsAtExactlyTheFirstPastTheEnd) {
  // An empty file fails at byte 0 on its first read. 511, 512 and 513 lie on both sides of a
  // 512-byte boundary, and 1300 crosses two of them, so a byte lost or repeated there would show.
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
  // The first byte past the end, one far beyond it, and the largest 32-bit position. The seek
  // itself succeeds; the read after it fails and names the position sought.
  for (const std::uint32_t position : {100u, 5000u, 4294967295u}) {
    // From the second round on, this also shows that a failed read leaves the handle usable.
    file.Seek(99);
    EXPECT_EQ(file.ReadByte(), PatternedBytes(100)[99]);
    file.Seek(position);
    const RunTimeError error = FailureOf([&] { file.ReadByte(); });
    EXPECT_EQ(error.Number(), kReadPastEnd);
    EXPECT_EQ(error.Report(),
              "Runtime error 100 at read ship.hst byte " + std::to_string(position) + ".");
  }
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
  // Replaces bytes 300 to 303. The range read before and after it, 298 to 301, covers two
  // untouched bytes and two written ones.
  file.WriteAt(300, field);
  std::copy(field.begin(), field.end(), model.begin() + 300);
  EXPECT_EQ(file.ReadAt(298, 4), Bytes(model.begin() + 298, model.begin() + 302));
  // The bytewise reader goes on at byte 11 and sees the bytes just written, not those it had
  // read ahead.
  for (std::size_t i = 11; i < 310; ++i) ASSERT_EQ(file.ReadByte(), model[i]) << "byte " << i;
  // WriteAt alone does not sync; the flag tells the caller that Sync is still due.
  EXPECT_TRUE(file.HasUnsyncedWrites());
  file.Sync();
  file.Close();
  // Comparing the whole file shows that no byte outside the four was changed.
  EXPECT_EQ(dir.Read("bdata.hst"), model);
}

TEST(ByteFilePositioned, ReadPastTheEndFailsWith100AtTheFirstMissingByte) {
  GameDir dir;
  dir.Write("ship.hst", PatternedBytes(100));
  ByteFile file;
  file.Bind("ship.hst");
  ASSERT_TRUE(file.Open());
  EXPECT_EQ(file.ReadAt(96, 4).size(), 4u);
  // A range that starts inside the file fails at the end, not at its own start: from 98, bytes 98
  // and 99 exist and 100 is the first missing. A range that starts at or past the end names its
  // start.
  for (const auto& [position, report] : std::vector<std::pair<std::uint32_t, std::string>>{
           {98, "Runtime error 100 at read ship.hst byte 100."},
           {100, "Runtime error 100 at read ship.hst byte 100."},
           {5000, "Runtime error 100 at read ship.hst byte 5000."}}) {
    EXPECT_EQ(FailureOf([&] { file.ReadAt(position, 4); }).Report(), report);
  }
}

// A full device is no regular file, so the file may grow no further than its first 7 bytes.
TEST(ByteFilePositioned, WriteOnAFullDeviceFailsWith101AtTheFieldsFirstByte) {
  GameDir dir;
  dir.Write("full.dat", {});
  ByteFile file;
  file.Bind("full.dat");
  ASSERT_TRUE(file.Open());
  const Bytes field = {1, 2};
  // The limit holds for the whole process, so it lasts only for this lambda; the report leaves it
  // as a string, and the check runs with the limit lifted.
  const std::string report = [&] {
    // With a limit of 7 the file may hold bytes 0 to 6, so a write at 7 is refused from its first
    // byte.
    const RoomLeft room(7);
    return FailureOf([&] { file.WriteAt(7, field); }).Report();
  }();
  EXPECT_EQ(report, "Runtime error 101 at write full.dat byte 7.");
}

TEST(ByteFileNotOpen, EveryOperationFailsWith103) {
  // Each text is the end of the expected report. Seek, ReadAt and WriteAt name the position they
  // were given; the others name the handle's current position, 8.
  const std::vector<std::pair<std::string, std::function<void(ByteFile&)>>> operations = {
      {"seek pdata.hst byte 42", [](ByteFile& file) { file.Seek(42); }},
      {"read pdata.hst byte 8", [](ByteFile& file) { file.ReadByte(); }},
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
    // Only the number is checked here, as the bytes in the list belong to the handle that was used
    // and closed below.
    const RunTimeError before = FailureOf([&] { operation(never_opened); });
    EXPECT_EQ(before.Number(), kFileNotOpen);

    ByteFile closed;
    closed.Bind("pdata.hst");
    ASSERT_TRUE(closed.Open());
    // Seeking to 7 and reading one byte leaves the position at 8, which the handle still reports
    // after Close.
    closed.Seek(7);
    closed.ReadByte();
    closed.Close();
    EXPECT_EQ(FailureOf([&] { operation(closed); }).Report(),
              "Runtime error 103 at " + place + ".");
  }
}

TEST(ByteFileRead, AnInputOutputErrorCarriesTheSystemsNumber) {
  GameDir dir;
  // The process's own memory at address 0 is never mapped, so reading it gives EIO.
  fs::create_symlink("/proc/self/mem", "mem.dat");
  ByteFile file;
  file.Bind("mem.dat");
  // The link passes the check for a regular file because Linux gives /proc/self/mem that file
  // type. Whether it may be opened depends on the system, hence the skip.
  if (!file.Open()) GTEST_SKIP() << "/proc/self/mem cannot be opened for reading and writing here";
  const RunTimeError error = FailureOf([&] { file.ReadByte(); });
  EXPECT_EQ(error.Number(), EIO);
  EXPECT_EQ(error.Report(), "Runtime error 005 at read mem.dat byte 0.");
}

}  // namespace
}  // namespace tarnwick
