#include "files/report_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "files/run_time_error.h"
#include "game_dir.h"
#include "run_time_failure.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::FailureOf;
using testing::GameDir;

Bytes BytesOf(const std::string& text) {
  return Bytes(text.begin(), text.end());
}

TEST(ReportTextFile, WritesTextAndNumbersInLinesEndedByCrLfWithNoEndMarker) {
  GameDir dir;
  const mode_t previous_mask = umask(0);
  ReportTextFile report;
  report.Bind("tarnwick.dat");
  report.Create();
  umask(previous_mask);
  report.Write("HULL");
  report.EndLine();
  report.EndLine();
  report.Write("9");
  report.Write("     ");
  report.WriteNumber(105);
  report.Write(" ");
  report.WriteNumber(0);
  report.Write(" ");
  report.WriteNumber(-42);
  report.Write(" ");
  report.WriteNumber(std::numeric_limits<std::int32_t>::min());
  report.EndLine();
  report.Close();

  EXPECT_EQ(dir.Read("tarnwick.dat"), BytesOf("HULL\r\n\r\n9     105 0 -42 -2147483648\r\n"));
  EXPECT_EQ(fs::status("tarnwick.dat").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                fs::perms::others_read);
}

// Running the report twice replaces the first file; it does not add to it or make a second one.
TEST(ReportTextFile, CreateEmptiesAnExistingFileOfAnySpelling) {
  GameDir dir;
  dir.Write("TARNWICK.DAT", BytesOf("an older and much longer report\r\n"));
  ReportTextFile report;
  report.Bind("tarnwick.dat");
  report.Create();
  report.Write("new");
  report.EndLine();
  report.Close();

  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(".")) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"TARNWICK.DAT"});
  EXPECT_EQ(dir.Read("TARNWICK.DAT"), BytesOf("new\r\n"));
}

TEST(ReportTextFile, CreateFailsWithTheSystemsNumber) {
  GameDir dir;
  fs::create_directory("tarnwick.dat");
  ReportTextFile report;
  report.Bind("tarnwick.dat");
  const RunTimeError error = FailureOf([&] { report.Create(); });
  EXPECT_EQ(error.Number(), EISDIR);
  EXPECT_EQ(error.Report(), "Runtime error 021 at create tarnwick.dat byte 0.");
}

TEST(ReportTextFile, CreateOverAReadOnlyFileFailsWith13) {
  GameDir dir;
  dir.Write("tarnwick.dat", BytesOf("kept"));
  fs::permissions("tarnwick.dat", fs::perms::owner_read | fs::perms::group_read);
  ReportTextFile report;
  report.Bind("tarnwick.dat");
  EXPECT_EQ(FailureOf([&] { report.Create(); }).Report(),
            "Runtime error 013 at create tarnwick.dat byte 0.");
  EXPECT_EQ(dir.Read("tarnwick.dat"), BytesOf("kept"));
}

TEST(ReportTextFile, WriteOnAFullDeviceFailsWith101) {
  GameDir dir;
  fs::create_symlink("/dev/full", "full.dat");
  if (access("full.dat", W_OK) != 0) GTEST_SKIP() << "/dev/full cannot be written here";
  ReportTextFile report;
  report.Bind("full.dat");
  report.Create();
  const RunTimeError error = FailureOf([&] { report.Write("This DATA file"); });
  EXPECT_EQ(error.Number(), kShortWrite);
  EXPECT_EQ(error.Report(), "Runtime error 101 at write full.dat byte 0.");
}

TEST(ReportTextFile, EveryOperationFailsWith103WhenNotCreated) {
  const std::vector<std::pair<std::string, std::function<void(ReportTextFile&)>>> operations = {
      {"write tarnwick.dat byte 6", [](ReportTextFile& report) { report.Write("x"); }},
      {"write tarnwick.dat byte 6", [](ReportTextFile& report) { report.WriteNumber(7); }},
      {"write tarnwick.dat byte 6", [](ReportTextFile& report) { report.EndLine(); }},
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
    closed.Write("HULL");
    closed.EndLine();
    closed.Close();
    EXPECT_EQ(FailureOf([&] { operation(closed); }).Report(),
              "Runtime error 103 at " + place + ".");
  }
  EXPECT_EQ(dir.Read("tarnwick.dat"), BytesOf("HULL\r\n"));
}

}  // namespace
}  // namespace tarnwick
