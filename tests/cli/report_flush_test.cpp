// The report's new name is made to last: once it has replaced the old one, the directory that
// holds it is flushed to the device too.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "command_run.h"
#include "game_dir.h"
#include "journal_lines.h"

namespace tarnwick {
namespace {

using testing::CommandRun;
using testing::GameDir;

// Runs report under strace and reads the logged system calls back as lines, in the order they were
// made. One index walks through them to the rename into tarnwick.dat, then to the opening of the
// directory, then to its fsync; it only moves forward, so the three must come in that order.
std::vector<std::string> Lines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

using ReportFlush = testing::StraceTest<>;

TEST_F(ReportFlush, TheDirectoryIsFlushedAfterTheRename) {
  const GameDir dir;
  ASSERT_EQ(testing::RunCommand(TARNWICK_DEMO_MAKER, {"."}, dir.Path()).status, 0);
  const std::string log = (dir.Path() / "calls.log").string();
  const CommandRun run = testing::RunCommand(
      *strace_,
      {"-o", log, "-e", "trace=openat,rename,renameat,renameat2,fsync", TARNWICK_BINARY, "report"},
      dir.Path(), {testing::kNoLeakCheck});
  ASSERT_EQ(run.status, 0) << run.err;

  const std::vector<std::string> calls = Lines(log);
  const std::regex rename(
      R"(^rename(at2?)?\(.*"tarnwick\.dat\.[^"]*\.tmp".*"tarnwick\.dat"\) = 0)");
  // The group captures the descriptor the call returned.
  const std::regex open_directory(R"(^openat\(AT_FDCWD, "\.", [^)]*O_DIRECTORY[^)]*\) = (\d+))");
  std::size_t at = 0;
  while (at < calls.size() && !std::regex_search(calls[at], rename)) ++at;
  ASSERT_LT(at, calls.size()) << "no rename of the temporary file into tarnwick.dat";
  std::smatch opened;
  // Starts one past the rename, so a directory opened earlier does not count.
  while (++at < calls.size() && !std::regex_search(calls[at], opened, open_directory)) {
  }
  ASSERT_LT(at, calls.size()) << "the directory is not opened after the rename";
  // Only an fsync of that same descriptor that returned 0 will do; a flush of the report's own
  // file has another number.
  const std::regex flush("^fsync\\(" + opened[1].str() + "\\) += 0$");
  while (++at < calls.size() && !std::regex_search(calls[at], flush)) {
  }
  EXPECT_LT(at, calls.size()) << "the directory is not flushed after the rename";
}

}  // namespace
}  // namespace tarnwick
