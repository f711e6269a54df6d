#include "files/report_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include "files/run_time_error.h"
#include "game_dir.h"
#include "room_left.h"
#include "run_time_failure.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::FailureOf;
using testing::GameDir;
using testing::RoomLeft;

// Copies by iterator, so zero bytes inside the text are kept.
Bytes BytesOf(const std::string& text) {
  return Bytes(text.begin(), text.end());
}

TEST(ReportTextFile, WritesItsTextWholeWithNoEndMarker) {
  GameDir dir;
  // With an empty mask the file gets exactly the mode that Create asks for, so the check below can
  // expect read and write for the owner and read for the rest. The mask belongs to the whole
  // process and is put back at once.
  const mode_t previous_mask = umask(0);
  ReportTextFile report;
  report.Bind("tarnwick.dat");
  report.Create();
  umask(previous_mask);
  report.Write("HULL\r\n\r\n");
  // The length is given because a string built from the literal alone would stop at the zero byte.
  // Together the writes make 8 + 11 = 19 bytes.
  report.Write(std::string("9  \0  105\r\n", 11));  // a zero byte is written too
  report.Close();

  EXPECT_EQ(dir.Read("tarnwick.dat"), BytesOf(std::string("HULL\r\n\r\n9  \0  105\r\n", 19)));
  EXPECT_EQ(fs::status("tarnwick.dat").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                fs::perms::others_read);
}

// Lists all entries of the working directory, so a leftover temporary file shows up in a
// comparison. They are sorted because directory_iterator gives no fixed order.
std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(".")) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Running the report twice replaces the first file; it does not add to it or make a second one.
TEST(ReportTextFile, ReplacesAnOldFileOfAnySpellingOnlyWhenClosed) {
  GameDir dir;
  dir.Write("TARNWICK.DAT", BytesOf("an older and much longer report\r\n"));
  // This mode differs from the one a new file gets, so finding it again after Close shows that it
  // was carried over.
  fs::permissions("TARNWICK.DAT", fs::perms::owner_read | fs::perms::owner_write);
  ReportTextFile report;
  report.Bind("tarnwick.dat");
  report.Create();
  report.Write("new\r\n");
  EXPECT_EQ(dir.Read("TARNWICK.DAT"), BytesOf("an older and much longer report\r\n"))
      << "the old file stays whole while the new one is written";
  report.Close();

  // The bound name is in lower case, yet the report must end up under the old file's spelling,
  // with no second file beside it.
  EXPECT_EQ(Names(), std::vector<std::string>{"TARNWICK.DAT"});
  EXPECT_EQ(dir.Read("TARNWICK.DAT"), BytesOf("new\r\n"));
  EXPECT_EQ(fs::status("TARNWICK.DAT").permissions(),
            fs::perms::owner_read | fs::perms::owner_write)
      << "the old file's mode is kept";
}

TEST(ReportTextFile, DiscardLeavesTheOldFileAndNoOther) {
  GameDir dir;
  dir.Write("tarnwick.dat", BytesOf("old"));
  ReportTextFile report;
  report.Bind("tarnwick.dat");
  report.Create();
  report.Write("half a report");
  report.Discard();
  EXPECT_EQ(Names(), std::vector<std::string>{"tarnwick.dat"});
  EXPECT_EQ(dir.Read("tarnwick.dat"), BytesOf("old"));
  // Discard also ends the writing: until the next Create, Write fails as on a file that is not
  // open.
  EXPECT_EQ(FailureOf([&] { report.Write("more"); }).Number(), kFileNotOpen);
}

// What stands in the report's place and is no regular file keeps its place: a link is
// neither written through nor replaced, a FIFO or a device stays what it is.
struct OtherKind {
  const char* kind;
  // Makes it at the name; false where this user may not make one (a device).
  std::function<bool(const char* name)> make;
  int number;
  std::string reason;
};

bool MakeSocket(const char* name) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", name);
  const bool made = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return made;
}

std::string ErrorNumber(int number) {
  std::string digits = std::to_string(number);
  return std::string(3 - digits.size(), '0') + digits;
}

TEST(ReportTextFile, WhatIsNoRegularFileIsRefusedAndKeepsItsPlace) {
  const std::vector<OtherKind> kinds = {
      {"a directory", [](const char* name) { return fs::create_directory(name); }, EISDIR,
       "a directory, not a regular file"},
      {"a link to a regular file",
       [](const char* name) { return symlink("elsewhere.txt", name) == 0; }, ELOOP,
       "a symbolic link, not a regular file"},
      {"a link that leads nowhere", [](const char* name) { return symlink("nowhere", name) == 0; },
       ELOOP, "a symbolic link, not a regular file"},
      {"a FIFO", [](const char* name) { return mkfifo(name, 0644) == 0; }, ENXIO,
       "a FIFO, not a regular file"},
      {"a socket", MakeSocket, ENXIO, "a socket, not a regular file"},
      // The null device's numbers; made only where this user may make a device.
      {"a character device",
       [](const char* name) { return mknod(name, S_IFCHR | 0666, makedev(1, 3)) == 0; }, ENXIO,
       "a character device, not a regular file"},
  };
  for (const OtherKind& kind : kinds) {
    SCOPED_TRACE(kind.kind);
    GameDir dir;
    dir.Write("elsewhere.txt", BytesOf("not a report"));
    if (!kind.make("tarnwick.dat")) {
      std::printf("%s cannot be made here (%s): not tried\n", kind.kind, std::strerror(errno));
      continue;
    }
    const fs::file_type type = fs::symlink_status("tarnwick.dat").type();
    const std::vector<std::string> before = Names();
    ReportTextFile report;
    report.Bind("tarnwick.dat");
    const RunTimeError error = FailureOf([&] { report.Create(); });
    EXPECT_EQ(error.Number(), kind.number);
    EXPECT_EQ(error.Report(), "Runtime error " + ErrorNumber(kind.number) +
                                  " at create tarnwick.dat (" + kind.reason + ").");
    EXPECT_EQ(fs::symlink_status("tarnwick.dat").type(), type);
    EXPECT_EQ(Names(), before) << "nothing made beside it";
    EXPECT_EQ(dir.Read("elsewhere.txt"), BytesOf("not a report"));
  }
}

// The game's own files and the players' turn files by any spelling and any path, whether they
// are there or not, and the same files under other names: a hard link, and the file a game
// file's link leads to.
TEST(ReportTextFile, AGameFileOrTheSameFileUnderAnotherNameIsRefusedAndLeftAsItWas) {
  GameDir dir;
  dir.Write("ship.hst", BytesOf("the ships"));
  dir.Write("tarnwick.log", BytesOf("the journal"));
  fs::create_directory("out");
  dir.Write("out/planets", BytesOf("the planets"));
  fs::create_symlink("out/planets", "pdata.hst");
  fs::create_hard_link("ship.hst", "out/ships.svg");
  dir.Write("out/turn", BytesOf("a turn"));
  fs::create_symlink("out/turn", "Player2.trn");
  const struct {
    std::string name;
    std::string reason;
  } cases[] = {
      {"ship.hst", "the game's ship.hst"},
      {"SHIP.HST", "the game's ship.hst"},
      {"tarnwick.log", "the game's tarnwick.log"},
      {"Race.Nm", "the game's race.nm"},
      {"out/../xyplan.dat", "the game's xyplan.dat"},
      {(dir.Path() / "TORPSPEC.dat").string(), "the game's torpspec.dat"},
      {"out/ships.svg", "the game's ship.hst under another name"},
      {"out/planets", "the game's pdata.hst under another name"},
      {"player10.trn", "the game's player10.trn"},
      {"out/turn", "the game's player2.trn under another name"},
  };
  const std::map<std::string, Bytes> before = testing::FilesIn(".");
  const std::map<std::string, Bytes> before_out = testing::FilesIn("out");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReportTextFile report;
    report.Bind(c.name);
    const RunTimeError error = FailureOf([&] { report.Create(); });
    EXPECT_EQ(error.Number(), EACCES);
    EXPECT_EQ(error.Report(), "Runtime error 013 at create " + c.name + " (" + c.reason + ").");
    EXPECT_EQ(testing::FilesIn("."), before);
    EXPECT_EQ(testing::FilesIn("out"), before_out);
  }
  // Another directory's file of a game file's name is no file of this game.
  ReportTextFile report;
  ReplaceWhole(report, "out/ship.hst", "a map");
  EXPECT_EQ(dir.Read("out/ship.hst"), BytesOf("a map"));
  EXPECT_EQ(dir.Read("ship.hst"), BytesOf("the ships"));
}

// Checked on the mode, so a privileged user is refused too.
TEST(ReportTextFile, CreateOverAReadOnlyFileFailsWith13AndWritesNothing) {
  GameDir dir;
  dir.Write("tarnwick.dat", BytesOf("kept"));
  fs::permissions("tarnwick.dat", fs::perms::owner_read | fs::perms::group_read);
  ReportTextFile report;
  report.Bind("tarnwick.dat");
  EXPECT_EQ(FailureOf([&] { report.Create(); }).Report(),
            "Runtime error 013 at create tarnwick.dat byte 0.");
  EXPECT_EQ(dir.Read("tarnwick.dat"), BytesOf("kept"));
  EXPECT_EQ(Names(), std::vector<std::string>{"tarnwick.dat"});
}

// The file may grow no further than a few bytes, as on a full disk.
TEST(ReportTextFile, WriteBeyondTheRoomLeftFailsWith101) {
  GameDir dir;
  dir.Write("tarnwick.dat", BytesOf("old"));
  ReportTextFile report;
  report.Bind("tarnwick.dat");
  report.Create();
  // The limit lives only inside the lambda, so it is gone before the checks and the Discard that
  // follow.
  const RunTimeError error = [&] {
    const RoomLeft room(8);
    return FailureOf([&] { report.Write("This DATA file"); });
  }();
  EXPECT_EQ(error.Number(), kShortWrite);
  // The text has 14 characters and 8 of them fit, so the error names byte 8, where the writing
  // stopped.
  EXPECT_EQ(error.Report(), "Runtime error 101 at write tarnwick.dat byte 8.");
  report.Discard();
  EXPECT_EQ(Names(), std::vector<std::string>{"tarnwick.dat"});
  EXPECT_EQ(dir.Read("tarnwick.dat"), BytesOf("old"));
}

// Every name a temporary file of this process could once take, planted as a link: the report
// is still written beside the old one, which a failure at the write leaves whole.
TEST(ReportTextFile, NamesPlantedForTheTemporaryFileAreNeitherTakenNorWrittenThrough) {
  GameDir dir;
  dir.Write("tarnwick.dat", BytesOf("the old report"));
  dir.Write("elsewhere.txt", BytesOf("not a report"));
  for (int i = 0; i < 100; ++i) {
    fs::create_symlink("elsewhere.txt", "tarnwick.dat." + std::to_string(getpid()) + "-" +
                                            std::to_string(i) + ".tmp");
  }
  // The 100 links and the two real files. After Discard and after Close the directory must hold
  // exactly these again, so no link may be used up and no temporary file may stay.
  const std::vector<std::string> planted = Names();
  ReportTextFile report;
  report.Bind("tarnwick.dat");
  report.Create();
  {
    const RoomLeft room(8);
    EXPECT_EQ(FailureOf([&] { report.Write("a new report, longer than the room"); }).Number(),
              kShortWrite);
  }
  EXPECT_EQ(dir.Read("tarnwick.dat"), BytesOf("the old report"));
  report.Discard();
  EXPECT_EQ(Names(), planted);

  // The same object is created again after Discard without a new Bind, so it has to keep its name.
  report.Create();
  report.Write("new");
  EXPECT_EQ(dir.Read("tarnwick.dat"), BytesOf("the old report"));
  report.Close();
  EXPECT_EQ(dir.Read("tarnwick.dat"), BytesOf("new"));
  EXPECT_EQ(dir.Read("elsewhere.txt"), BytesOf("not a report"));
  EXPECT_EQ(Names(), planted);
}

// A name that a later run could be told of beforehand would be one that could be planted.
TEST(ReportTextFile, TheTemporaryFileTakesANewNameAtEveryCreate) {
  GameDir dir;
  dir.Write("tarnwick.dat", BytesOf("old"));
  std::vector<std::string> temporary;
  for (int run = 0; run < 2; ++run) {
    ReportTextFile report;
    report.Bind("tarnwick.dat");
    report.Create();
    for (const std::string& name : Names()) {
      // Between Create and Discard the one name besides the old report is the temporary file's,
      // which gives one entry a run and two in all.
      if (name != "tarnwick.dat") temporary.push_back(name);
    }
    report.Discard();
  }
  ASSERT_EQ(temporary.size(), 2u);
  EXPECT_NE(temporary[0], temporary[1]);
}

// Runs check in a child process that may not add files to the directory: an unprivileged
// user as it is, a privileged one turned into nobody.
template <typename Check>
void WithoutTheRightToAddFiles(Check check) {
  // Adding, removing or renaming an entry needs write permission on the directory, which this mode
  // takes from everyone.
  fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  // The child's exit code tells the outcome: 0 when check returned true, 1 when it returned false,
  // 2 when the privileges could not be dropped and 3 when the directory could still be written.
  // The group is changed before the user, because after setuid the process may no longer change
  // its group. A check has to answer by its return value, as a failed EXPECT in the child would
  // not reach the parent.
  EXPECT_EXIT(
      {
        constexpr uid_t kNobody = 65534;
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(2);
        if (access(".", W_OK) == 0) _exit(3);
        _exit(check() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  // Gives the owner write permission again, without which nothing in the directory could be
  // removed.
  fs::permissions(".", fs::perms::owner_all);
}

TEST(ReportTextFile, WhereNoNewFileMayBeMadeAWritableOldFileIsWrittenInPlace) {
  GameDir dir;
  dir.Write("tarnwick.dat", BytesOf("an older and longer report"));
  // Open to everyone, so that the child can still write the file after it has become another user.
  fs::permissions("tarnwick.dat", fs::perms::all);
  WithoutTheRightToAddFiles([] {
    ReportTextFile report;
    report.Bind("tarnwick.dat");
    report.Create();
    report.Write("new");
    report.Close();
    return true;
  });
  // The old text is longer than the new, so reading back "new" alone shows that the file was cut
  // short before writing.
  EXPECT_EQ(dir.Read("tarnwick.dat"), BytesOf("new"));
  EXPECT_EQ(Names(), std::vector<std::string>{"tarnwick.dat"});
}

TEST(ReportTextFile, WhereNoNewFileMayBeMadeALinkIsNotWrittenThrough) {
  GameDir dir;
  dir.Write("elsewhere.txt", BytesOf("not a report"));
  fs::permissions("elsewhere.txt", fs::perms::all);
  fs::create_symlink("elsewhere.txt", "tarnwick.dat");
  WithoutTheRightToAddFiles([] {
    ReportTextFile report;
    report.Bind("tarnwick.dat");
    return FailureOf([&] { report.Create(); }).Report() ==
           "Runtime error 040 at create tarnwick.dat (a symbolic link, not a regular file).";
  });
  EXPECT_TRUE(fs::is_symlink("tarnwick.dat"));
  EXPECT_EQ(dir.Read("elsewhere.txt"), BytesOf("not a report"));
}

// Written in place, a hard link would be written through.
TEST(ReportTextFile, WhereNoNewFileMayBeMadeAHardLinkToAGameFileIsNotWrittenThrough) {
  GameDir dir;
  dir.Write("ship.hst", BytesOf("the ships"));
  fs::permissions("ship.hst", fs::perms::all);
  fs::create_hard_link("ship.hst", "tarnwick.dat");
  WithoutTheRightToAddFiles([] {
    ReportTextFile report;
    report.Bind("tarnwick.dat");
    return FailureOf([&] { report.Create(); }).Report() ==
           "Runtime error 013 at create tarnwick.dat (the game's ship.hst under another name).";
  });
  EXPECT_EQ(dir.Read("ship.hst"), BytesOf("the ships"));
}

TEST(ReportTextFile, EveryOperationFailsWith103WhenNotCreated) {
  // Each operation is paired with the place its error must name. Byte 6 is the length of
  // "HULL\r\n", so the position is still reported after Close.
  const std::vector<std::pair<std::string, std::function<void(ReportTextFile&)>>> operations = {
      {"write tarnwick.dat byte 6", [](ReportTextFile& report) { report.Write("x"); }},
      {"close tarnwick.dat byte 6", [](ReportTextFile& report) { report.Close(); }},
  };
  GameDir dir;
  for (const auto& [place, operation] : operations) {
    SCOPED_TRACE(place);
    ReportTextFile never_created;
    never_created.Bind("tarnwick.dat");
    EXPECT_EQ(FailureOf([&] { operation(never_created); }).Number(), kFileNotOpen);

    ReportTextFile closed;
    closed.Bind("tarnwick.dat");
    closed.Create();
    closed.Write("HULL\r\n");
    closed.Close();
    EXPECT_EQ(FailureOf([&] { operation(closed); }).Report(),
              "Runtime error 103 at " + place + ".");
  }
  // The operations refused after Close must have left the finished file unchanged.
  EXPECT_EQ(dir.Read("tarnwick.dat"), BytesOf("HULL\r\n"));
}

}  // namespace
}  // namespace tarnwick
