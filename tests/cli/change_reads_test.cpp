// A change of one field reads its game file whole once, for the CRC-32 its commit records,
// and beside that only the record it changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "game_dir.h"
#include "strace_command_test.h"
#include "text_parts.h"

namespace tarnwick {
namespace {

using ChangeReads = testing::StraceCommandTest<>;

// The bytes the calls strace logged read, by what each call returned.
std::size_t BytesRead(const std::string& log) {
  static const std::regex kRead(R"(^(pread64|read)\(.*\) = (\d+)$)");
  std::size_t bytes = 0;
  for (const std::string& line : testing::Split(log, '\n')) {
    std::smatch match;
    if (std::regex_match(line, match, kRead)) bytes += std::stoul(match[2]);
  }
  return bytes;
}

TEST_F(ChangeReads, OfOneFieldAreTheWholeFileOnceAndItsRecord) {
  const testing::GameDir dir;
  const testing::CommandRun made = testing::RunCommand(TARNWICK_DEMO_MAKER, {"."}, dir.Path());
  ASSERT_EQ(made.status, 0) << made.err;
  const std::size_t planets = std::filesystem::file_size(dir.Path() / "pdata.hst");
  const std::filesystem::path log = dir.Path() / "reads.log";
  for (const std::vector<std::string>& change :
       {std::vector<std::string>{"set", "planet", "7", "MI", "5"},
        {"set", "planet", "7", "MI", "6", "FA", "1", "--where", "RA=4"}}) {
    SCOPED_TRACE(testing::Typed(change));
    std::vector<std::string> arguments = {"-o", log.string(), "-e",           "trace=read,pread64",
                                          "-P", "pdata.hst",  TARNWICK_BINARY};
    arguments.insert(arguments.end(), change.begin(), change.end());
    const testing::CommandRun run =
        testing::RunCommand(*strace_, arguments, dir.Path(), {testing::kNoLeakCheck});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::size_t read = BytesRead(testing::TextOf(dir.Read("reads.log")));
    EXPECT_GE(read, planets) << "the CRC-32 reads the file whole";
    EXPECT_LE(read, planets + 85) << "and beside that one planet at the most";
  }
}

}  // namespace
}  // namespace tarnwick
