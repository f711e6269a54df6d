// A signal that asks the command line to stop while it writes the report: the report is
// finished first and no temporary file is left, then the signal ends the program. One that
// comes while the inputs are read ends it at once.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "command_run.h"
#include "game_dir.h"
#include "journal_lines.h"
#include "strace_command_test.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::CommandRun;
using testing::GameDir;

std::set<std::string> NamesIn(const GameDir& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

void MakeGame(const GameDir& dir) {
  const CommandRun made = testing::RunCommand(TARNWICK_DEMO_MAKER, {"."}, dir.Path());
  ASSERT_EQ(made.status, 0) << made.err;
  const std::string old_report = "the report of an earlier turn\r\n";
  dir.Write("tarnwick.dat", Bytes(old_report.begin(), old_report.end()));
}

struct SignalCase {
  const char* name;
  std::string call;  // the signal arrives as the report's file reaches this call
  int signal;
};
void PrintTo(const SignalCase& c, std::ostream* out) {
  *out << c.name;
}

// report, sent the signal as it makes its count-th call of that kind (on that file alone,
// when one is named).
template <typename Case>
class ReportSignalledAt : public testing::StraceCommandTest<::testing::TestWithParam<Case>> {
 protected:
  CommandRun Report(const GameDir& dir, const std::string& call, int count, int signal,
                    const std::string& file = "") const {
    return this->RunInjected(
        dir, call + ":signal=" + std::to_string(signal) + ":when=" + std::to_string(count),
        {"report"},
        file.empty() ? std::vector<std::string>{} : std::vector<std::string>{"-P", file});
  }
};

using ReportSignalled = ReportSignalledAt<SignalCase>;

TEST_P(ReportSignalled, FinishesTheReportThenEndsWithTheSignal) {
  const SignalCase& c = GetParam();
  const GameDir plain;
  ASSERT_NO_FATAL_FAILURE(MakeGame(plain));
  ASSERT_EQ(testing::RunCommand(TARNWICK_BINARY, {"report"}, plain.Path()).status, 0);
  const Bytes whole_report = plain.Read("tarnwick.dat");

  const GameDir dir;
  ASSERT_NO_FATAL_FAILURE(MakeGame(dir));
  const std::set<std::string> names_before = NamesIn(dir);
  const CommandRun run = Report(dir, c.call, 1, c.signal);

  EXPECT_EQ(run.status, 128 + c.signal) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(NamesIn(dir), names_before) << "no temporary file left beside the report";
  EXPECT_EQ(dir.Read("tarnwick.dat"), whole_report);
}

// The report reaches the disk with one write, one flush and one rename; each is a point at
// which a host's Ctrl-C or a shutdown can come.
INSTANTIATE_TEST_SUITE_P(Points, ReportSignalled,
                         ::testing::Values(SignalCase{"TermAtTheWrite", "write", SIGTERM},
                                           SignalCase{"TermAtTheFlush", "fdatasync", SIGTERM},
                                           SignalCase{"TermAtTheRename", "rename", SIGTERM},
                                           SignalCase{"HangUpAtTheWrite", "write", SIGHUP},
                                           SignalCase{"InterruptAtTheFlush", "fdatasync", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ReadingCase {
  const char* name;
  std::string input;  // the file read
  std::string call;   // the signal arrives at this call's count-th time on it
  int count;
  int signal;
};
void PrintTo(const ReadingCase& c, std::ostream* out) {
  *out << c.name;
}

using ReportSignalledWhileReading = ReportSignalledAt<ReadingCase>;

// Nothing is held back while the inputs are opened and read, which could wait: the signal
// ends the program at once, before the report's file is made, and the old report stays.
TEST_P(ReportSignalledWhileReading, EndsAtOnceLeavingTheOldReport) {
  const ReadingCase& c = GetParam();
  const GameDir dir;
  ASSERT_NO_FATAL_FAILURE(MakeGame(dir));
  const std::set<std::string> names_before = NamesIn(dir);
  const Bytes old_report = dir.Read("tarnwick.dat");
  const CommandRun run = Report(dir, c.call, c.count, c.signal, c.input);

  EXPECT_EQ(run.status, 128 + c.signal) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(NamesIn(dir), names_before);
  EXPECT_EQ(dir.Read("tarnwick.dat"), old_report);
}

INSTANTIATE_TEST_SUITE_P(
    Points, ReportSignalledWhileReading,
    ::testing::Values(
        ReadingCase{"TermAtTheListsOpen", "truehull.dat", "openat", 1, SIGTERM},
        ReadingCase{"HangUpAtTheListsRead", "truehull.dat", "pread64", 1, SIGHUP},
        ReadingCase{"TermAtTheHullNamesFirstOpen", "hullspec.dat", "openat", 1, SIGTERM},
        ReadingCase{"InterruptAtTheHullNamesRead", "hullspec.dat", "pread64", 1, SIGINT}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarnwick
