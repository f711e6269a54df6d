/*
 * Puts ReportTextFile through its life: Bind names the file, Create starts it, Write appends, and
 * Close puts the text in place while Discard drops it. The text normally collects in a temporary
 * file beside the old report, which stays whole until Close. Where the directory takes no new
 * file, a writable old report is written in place instead. Failures come as run-time errors that
 * report a number, the operation, the file and the byte reached. Files are named relative to the
 * working directory, where GameDir's own reads and writes also land.
 */
#include "files/report_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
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

// A link of that name is replaced by the report; what it pointed to is never written.
TEST(ReportTextFile, ALinkOfThatNameIsReplacedNotWrittenThrough) {
  GameDir dir;
  dir.Write("elsewhere.txt", BytesOf("not a report"));
  fs::create_symlink("elsewhere.txt", "tarnwick.dat");
  ReportTextFile report;
  report.Bind("tarnwick.dat");
  report.Create();
  report.Write("report");
  report.Close();
  EXPECT_FALSE(fs::is_symlink("tarnwick.dat"));
  EXPECT_EQ(dir.Read("tarnwick.dat"), BytesOf("report"));
  EXPECT_EQ(dir.Read("elsewhere.txt"), BytesOf("not a report"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"elsewhere.txt", "tarnwick.dat"}));
}

TEST(ReportTextFile, CreateFailsWithTheSystemsNumber) {
  GameDir dir;
  fs::create_directory("tarnwick.dat");
  ReportTextFile report;
  report.Bind("tarnwick.dat");
  const RunTimeError error = FailureOf([&] { report.Create(); });
  // A directory cannot be replaced by the report. EISDIR is 21 on Linux, and the report pads it to
  // three digits.
  EXPECT_EQ(error.Number(), EISDIR);
  EXPECT_EQ(error.Report(), "Runtime error 021 at create tarnwick.dat byte 0.");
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
  // The target could be written by anyone, so the refusal below comes from the link and not from
  // the target's mode.
  fs::permissions("elsewhere.txt", fs::perms::all);
  fs::create_symlink("elsewhere.txt", "tarnwick.dat");
  WithoutTheRightToAddFiles([] {
    ReportTextFile report;
    report.Bind("tarnwick.dat");
    return FailureOf([&] { report.Create(); }).Report() ==
           "Runtime error 013 at create tarnwick.dat byte 0.";
  });
  EXPECT_TRUE(fs::is_symlink("tarnwick.dat"));
  EXPECT_EQ(dir.Read("elsewhere.txt"), BytesOf("not a report"));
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
