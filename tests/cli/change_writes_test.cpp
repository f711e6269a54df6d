// A change writes each run of fields that follow one another in a file with one call: a
// deleted fleet, and its undo, are not written a field at a time.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "game_dir.h"
#include "strace_command_test.h"
#include "text_parts.h"

namespace tarnwick {
namespace {

using ChangeWrites = testing::StraceCommandTest<>;

struct Write {
  std::uint64_t position = 0;
  std::uint64_t count = 0;
};

// The positioned writes strace logged, in their order.
std::vector<Write> WritesIn(const std::string& log) {
  static const std::regex kWrite(R"(^pwrite64\(.*, (\d+), (\d+)\) += \d+$)");
  std::vector<Write> writes;
  for (const std::string& line : testing::Split(log, '\n')) {
    std::smatch match;
    if (std::regex_match(line, match, kWrite)) {
      writes.push_back({std::stoull(match[2]), std::stoull(match[1])});
    }
  }
  return writes;
}

TEST_F(ChangeWrites, OfAdjacentFieldsAreOneCall) {
  const testing::GameDir dir;
  const testing::CommandRun made = testing::RunCommand(TARNWICK_DEMO_MAKER, {"."}, dir.Path());
  ASSERT_EQ(made.status, 0) << made.err;
  const std::filesystem::path log = dir.Path() / "writes.log";
  for (const std::vector<std::string>& change :
       {std::vector<std::string>{"delete", "ship", "1-20"}, {"undo"}}) {
    SCOPED_TRACE(testing::Typed(change));
    std::vector<std::string> arguments = {"-o", log.string(), "-e",           "trace=pwrite64",
                                          "-P", "ship.hst",   TARNWICK_BINARY};
    arguments.insert(arguments.end(), change.begin(), change.end());
    const testing::CommandRun run =
        testing::RunCommand(*strace_, arguments, dir.Path(), {testing::kNoLeakCheck});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<Write> writes = WritesIn(testing::TextOf(dir.Read("writes.log")));
    ASSERT_FALSE(writes.empty());
    for (std::size_t i = 1; i < writes.size(); ++i) {
      EXPECT_NE(writes[i].position, writes[i - 1].position + writes[i - 1].count)
          << "write " << i << " goes on where the one before ends";
    }
  }
}

// A run of raw bytes longer than a journal line holds is still written with one call, by the
// restore and by its undo.
TEST_F(ChangeWrites, OfARunOfRawBytesAreOneCall) {
  const testing::GameDir dir;
  const testing::CommandRun made = testing::RunCommand(TARNWICK_DEMO_MAKER, {"."}, dir.Path());
  ASSERT_EQ(made.status, 0) << made.err;
  ASSERT_EQ(testing::RunCommand(TARNWICK_BINARY, {"snapshot", "kept"}, dir.Path()).status, 0);
  testing::Bytes engines = dir.Read("engspec.dat");
  for (std::size_t i = 2; i < 72; ++i) engines[i] ^= 0x5a;
  dir.Write("engspec.dat", engines);
  const std::filesystem::path log = dir.Path() / "writes.log";
  for (const std::vector<std::string>& change :
       {std::vector<std::string>{"restore", "kept"}, {"undo"}}) {
    SCOPED_TRACE(testing::Typed(change));
    std::vector<std::string> arguments = {"-o", log.string(),  "-e",           "trace=pwrite64",
                                          "-P", "engspec.dat", TARNWICK_BINARY};
    arguments.insert(arguments.end(), change.begin(), change.end());
    const testing::CommandRun run =
        testing::RunCommand(*strace_, arguments, dir.Path(), {testing::kNoLeakCheck});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<Write> writes = WritesIn(testing::TextOf(dir.Read("writes.log")));
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].position, 2u);
    EXPECT_EQ(writes[0].count, 70u);
  }
}

}  // namespace
}  // namespace tarnwick
